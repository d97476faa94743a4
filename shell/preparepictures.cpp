// Build tool: draws one SVG at a given pixel size, the way the program draws
// it, and stores the pixels as a prepared picture (pictures.h). The build
// makes the control panel's start-up pictures with it (pictures.cmake);
// nobody edits its output.
//
//   preparepictures SVG OUTPUT WIDTHxHEIGHT [fit]
//
// With "fit" the picture is drawn as large as fits in the size with its own
// proportions kept; otherwise at exactly that size.

#include "pictures.h"

#include <QCoreApplication>
#include <QFile>
#include <QSize>
#include <QStringList>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const QStringList size = args.value(2).split(QLatin1Char('x'));
    const QSize pixels(size.value(0).toInt(), size.value(1).toInt());
    const bool fitted = args.value(3) == QLatin1String("fit");
    if (args.size() < 3 || args.size() > 4 || size.size() != 2 || pixels.isEmpty()
        || (args.size() == 4 && !fitted)) {
        std::fprintf(stderr, "usage: preparepictures SVG OUTPUT WIDTHxHEIGHT [fit]\n");
        return 2;
    }
    const QImage image = fitted ? DrawFittedSvg(args[0], pixels) : DrawSvg(args[0], pixels);
    QFile output(args[1]);
    if (image.isNull() || !output.open(QIODevice::WriteOnly) || output.write(PreparedPicture(image)) < 0
        || !output.flush()) {
        std::fprintf(stderr, "preparepictures: cannot make %s from %s\n", qPrintable(args[1]), qPrintable(args[0]));
        return 1;
    }
    return 0;
}
