// The reference of the start benchmarks: a Qt program that shows an empty window, started as a whole
// process as the programs are (the start probe notes when the window shows).

#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget janela;
    janela.setObjectName(QStringLiteral("JanelaVazia"));
    janela.show();
    return app.exec();
}
