#pragma once

#include <functional>

#include <QDialog>

class QComboBox;
class QLabel;
class QPdfDocument;
class QPdfView;
class QPushButton;
class QSpinBox;

namespace tavil::shared {

// The programs' own window over a PDF the system drew (a DANFE, a receipt, a boleto, a report): its pages
// one under the other, zoom, printing on a CUPS queue chosen in the window (the station's default one
// first), "Salvar como…", "E-mail…" (the document attached to the "Novo e-mail" form) and "Abrir com…",
// the only road to the desktop's own opener.
class TVisualizadorPdf : public QDialog
{
    Q_OBJECT
public:
    TVisualizadorPdf(const QString &arquivo, const QString &titulo, QWidget *parent = nullptr);

    // Reads the file; false (with the reason in `erro`) when it is not a PDF that can be read.
    bool carrega(QString *erro = nullptr);
    int pageCount() const;
    const QString &arquivo() const { return m_arquivo; }

    QPdfDocument *documento = nullptr;
    QPdfView *pdfView = nullptr;
    QComboBox *cbImpressora = nullptr;
    QSpinBox *edtCopias = nullptr;
    QPushButton *btnImprimir = nullptr;
    QPushButton *btnSalvarComo = nullptr;
    QPushButton *btnEmail = nullptr;
    QPushButton *btnAbrirCom = nullptr;
    QPushButton *btnMenosZoom = nullptr;
    QPushButton *btnMaisZoom = nullptr;
    QPushButton *btnLargura = nullptr;
    QPushButton *btnFechar = nullptr;
    QLabel *lblPaginas = nullptr;

    // Where "Salvar como…" writes: the file dialog by default (empty: cancelled).
    std::function<QString(const QString &sugestao)> EscolheDestino;

    // Prints every page on the queue, `copias` copies in one job; a missing queue is said. True when the
    // job went to the scheduler.
    bool imprime(const QString &fila, int copias);
    // Copies the document to `destino` (".pdf" added when it has no suffix), replacing a file there.
    bool salvaComo(const QString &destino);

    void btnImprimirClick();
    void btnSalvarComoClick();
    void btnEmailClick();
    void btnAbrirComClick();

private:
    void montaJanela();
    void listaImpressoras();
    void mostraPagina(int pagina);

    QString m_arquivo;
    QString m_titulo;
};

// Makes TVisualizadorPdf the programs' viewer (MostraPdf): each document in a window of its own, which
// stays when the window that asked for it closes (modal over a modal one); a file that cannot be read is
// said.
void InstalaJanelaVisualizadorPdf();

// Returns once every document viewer window now shown is closed: a modal window opened while one is shown
// would leave the document out of reach (the next new invoice after the save that showed its DANFE).
void AguardaVisualizadoresPdf();

} // namespace tavil::shared
