#pragma once

#include <QHash>
#include <QPixmap>
#include <QPoint>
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

    // Ends the program as answering Yes to the quit question does, without
    // asking: for the system asking the program to end.
    void EndProgram();

protected:
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void FormCreate();
    void FormClose(QCloseEvent *event);
    void SetGrown(TImageButton *button, bool grown);
    void btnMouseEnter(TImageButton *button);
    void btnMouseLeave(TImageButton *button);
    void AtualizacaoClick();
    void btnConsultasClick();
    void btnConfigClick();
    void btnSobreClick();
    void btnAjudaClick();

    Ui::TfrmMenu *ui;
    QPixmap m_background;
    QHash<TImageButton *, QPoint> m_resting;
    bool m_centred = false;
    bool m_ending = false;
};

extern QPointer<TfrmMenu> frmMenu;
