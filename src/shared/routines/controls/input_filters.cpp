/*
 * Decides key by key what may be typed into numeric boxes and grids. The character filters change
 * the key in place, and a null character means that it is swallowed. One decimal filter judges the
 * text as it stands, the other the text that the key would produce.
 */
#include "shared/routines/controls/input_filters.h"

namespace tavil::shared {

namespace {

bool ehDigito(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Characters after the last decimal separator; -1 when there is none.
int casasDepoisDoSeparador(const QString &texto)
{
    const int pos = texto.lastIndexOf(kSeparadorDecimal);
    return pos < 0 ? -1 : int(texto.size()) - pos - 1;
}

} // namespace

void FiltraTeclaNumerica(QChar &tecla)
{
    if (!ehDigito(tecla) && tecla != kTeclaBackspace && tecla != u'.')
        tecla = QChar();
}

void FiltraTeclaDecimal(const QString &texto, QChar &tecla, int decimais, int tamanhoMaximo)
{
    const int tamanho = int(texto.size());
    if (tamanho > tamanhoMaximo)
        tamanhoMaximo = tamanho + 1;
    if (ehDigito(tecla) && tamanho >= tamanhoMaximo)
        tecla = QChar();
    // Without a separator the count is -1, so whole digits pass even when decimais is 0. With
    // "12,34" and two decimals, 2 >= 2 swallows the digit.
    if (ehDigito(tecla) && casasDepoisDoSeparador(texto) >= decimais)
        tecla = QChar();
    if (tecla == kSeparadorDecimal && texto.contains(kSeparadorDecimal))
        tecla = QChar();
    if (!ehDigito(tecla) && tecla != kSeparadorDecimal && tecla != kTeclaBackspace && tecla != u'.')
        tecla = QChar();
}

void FiltraTeclaValor(const QString &texto, int inicioSelecao, int tamanhoSelecao, QChar &tecla, int decimais,
                      bool permiteMenos, bool permiteMais)
{
    const bool sinalMenos = tecla == u'-' && permiteMenos;
    const bool sinalMais = tecla == u'+' && permiteMais;
    if (!ehDigito(tecla) && tecla != kSeparadorDecimal && tecla != kTeclaBackspace && tecla != u'.' &&
        !sinalMenos && !sinalMais) {
        tecla = QChar();
        return;
    }
    // Only backspace and "." get here, and they pass without being tried on the text.
    if (!ehDigito(tecla) && tecla != kSeparadorDecimal && !sinalMenos && !sinalMais)
        return;

    // Start and length are clamped in this order because the length's limit depends on the
    // corrected start.
    inicioSelecao = qBound(0, inicioSelecao, int(texto.size()));
    tamanhoSelecao = qBound(0, tamanhoSelecao, int(texto.size()) - inicioSelecao);
    const QString resultado = texto.left(inicioSelecao) + tecla + texto.mid(inicioSelecao + tamanhoSelecao);

    // The key is already in the text, hence ">" and not ">=": typing 4 after "1,23" gives three
    // decimals and is swallowed, but typing it over the selected 3 gives "1,24" and passes.
    if (casasDepoisDoSeparador(resultado) > decimais)
        tecla = QChar();
    else if (tecla == kSeparadorDecimal && resultado.count(kSeparadorDecimal) > 1)
        tecla = QChar();
    else if ((sinalMenos || sinalMais) && resultado != QString(tecla))
        tecla = QChar();
}

int IgnoraCtrlDelete(int tecla, Qt::KeyboardModifiers modificadores)
{
    // The keypad flag is dropped so that Ctrl with the numeric keypad's Delete is caught too.
    const Qt::KeyboardModifiers semTecladoNumerico = modificadores & ~Qt::KeypadModifier;
    if (tecla == Qt::Key_Delete && semTecladoNumerico == Qt::ControlModifier)
        return 0;
    return tecla;
}

} // namespace tavil::shared
