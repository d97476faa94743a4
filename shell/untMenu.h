#pragma once

#include <QPointer>
#include <QWidget>

class TImageButton;
namespace Ui { class TfrmMenu; }

// The control panel: the program's main window, the only modeless one. Four
// of its picture buttons open windows, six show the edition notice.
class TfrmMenu : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmMenu(QWidget *parent = nullptr);
    ~TfrmMenu() override;

    // The dimming overlay, visible exactly while the about window is open.
    QWidget *Fundo() const;
    TImageButton *Button(const QString &name) const;

protected:
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void FormCreate();
    void FormClose(QCloseEvent *event);
    void btnMouseEnter(TImageButton *button);
    void btnMouseLeave(TImageButton *button);
    void AtualizacaoClick();
    void btnConsultasClick();
    void btnConfigClick();
    void btnSobreClick();
    void btnAjudaClick();

    Ui::TfrmMenu *ui;
    QPixmap m_background;
    bool m_centred = false;
};

extern QPointer<TfrmMenu> frmMenu;

// Renders a picture resource (SVG or PNG) at the given pixel size.
QPixmap RenderPicture(const QString &resource, const QSize &size);
