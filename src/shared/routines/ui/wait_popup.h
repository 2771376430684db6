#pragma once

#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
class QProgressBar;

namespace tavil::shared {

// The wait popup shown during long operations: a borderless, always-on-top box with a message
// (lblProgresso) and, for counted work, a progress bar with "Lidos n de um total de m registros..."
// (lProgresso). It refuses to be closed by the user; only freeing it removes it.
class TFormAguarde : public QWidget
{
    Q_OBJECT
public:
    explicit TFormAguarde(QWidget *parent = nullptr);

    QLabel *lblProgresso;
    QProgressBar *Progresso = nullptr; // counted work
    QLabel *lProgresso = nullptr;
    QProgressBar *Animacao = nullptr; // work of unknown length: a busy bar

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    friend void LiberaComponente(QPointer<TFormAguarde> &referencia);
    // The window active when the popup came, and its focus: given back when the popup goes.
    QPointer<QWidget> m_janelaAnterior, m_focoAnterior;
};

// Shows (first call) or advances (later calls with `progresso`) the popup held in `referencia`: see the
// description of the popup above. With `fecha`, or when a bar had already reached its maximum, the popup
// is freed and the reference cleared. Every 50 steps pending window events are handled, so the screen
// keeps repainting during the loop. Returns the popup, or null when it was closed (or failed).
TFormAguarde *MostraAguardeEm(QPointer<TFormAguarde> &referencia, int maximo, const QString &mensagem,
                              bool progresso, bool fecha);

// Frees the component held and clears the reference; when the popup had taken the activation, the
// window active before it is active again with its focus.
void LiberaComponente(QPointer<TFormAguarde> &referencia);

namespace uFuncoesKv {
// The popup of this unit's own reference.
extern QPointer<TFormAguarde> FormAguarde;
TFormAguarde *MostraAguarde(int maximo, const QString &mensagem, bool progresso, bool fecha);
} // namespace uFuncoesKv

namespace KvFuncoes30 {
// A second reference: the popup moves here from uFuncoesKv's and the caller frees it to close it.
extern QPointer<TFormAguarde> FormAguarde;
void MostraAguarde(int maximo, const QString &mensagem, bool progresso, bool fecha);
} // namespace KvFuncoes30

// Frees uFuncoesKv's popup.
void FechaAguarde();

// uFuncoesKv's popup with `mensagem` while the guard lives: shown when none was, and freed with the guard
// only when it was the one that showed it (an outer wait keeps its popup).
class TAguardeEnquanto
{
public:
    explicit TAguardeEnquanto(const QString &mensagem);
    ~TAguardeEnquanto();
    TAguardeEnquanto(const TAguardeEnquanto &) = delete;
    TAguardeEnquanto &operator=(const TAguardeEnquanto &) = delete;

private:
    bool m_mostrou = false;
};

// Colour of six hexadecimal digits "RRGGBB": red + green * 256 + blue * 65536 (also given apart).
int CorHtmlParaCor(const QString &hex, int *vermelho = nullptr, int *verde = nullptr, int *azul = nullptr);

// Smooths a picture: every pixel not on the outer rows and columns becomes, per channel, the integer
// mean of its 3 x 3 neighbourhood in `origem`; `destino` takes the size of `origem` (its outer pixels are
// copied from it).
void SuavizaBitmap(const QImage &origem, QImage &destino);
// Smooths, then stretches the picture to the new size, in place.
void RedimensionaBitmap(QImage &imagem, int largura, int altura);
// The picture of a JPEG image as a 24-bit bitmap.
QImage JpegParaBitmap(const QImage &jpeg);

// The program's common look, inside the container and its nested containers: labels take the font
// Arial and their text in grey or the window-text colour becomes dark grey (#333333); push and tool
// buttons, the data grids (texts and titles) and calendars turn their window-text colour (and the grids
// their grey) dark grey. Check boxes, radio buttons, group boxes, pictures, image buttons and any other
// control keep their look.
void AplicaEstiloFormulario(QWidget *container);

} // namespace tavil::shared
