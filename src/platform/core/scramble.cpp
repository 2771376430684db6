/*
 * Turns each UTF-16 unit into a signed number of fixed width that depends on its position, and
 * back again. Both directions work from the end of the plain text.
 */
#include "platform/core/scramble.h"

#include "platform/core/format.h"

namespace tavil::platform {

namespace {
// The same in every program: what one program stores, another restores.
constexpr int kMultiplicador = 37;
constexpr int kPasso = 11;
constexpr int kTamanhoPedaco = 5;

// The value zero-filled to the piece's width, its minus sign in front ("-0123", "00012").
QString pedaco(int valor)
{
    QString texto = QString::number(valor < 0 ? -qint64(valor) : qint64(valor));
    // The sign uses one of the five places; the inverse cuts by position, so the width must hold.
    const int largura = valor < 0 ? kTamanhoPedaco - 1 : kTamanhoPedaco;
    if (texto.size() < largura)
        texto.prepend(QString(largura - texto.size(), QLatin1Char('0')));
    return valor < 0 ? QLatin1Char('-') + texto : texto;
}
} // namespace

QString EmbaralhaTexto(const QString &texto)
{
    QString resultado;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const int posicao = int(i) + 1;
        const int valor = int(texto.at(i).unicode()) * kMultiplicador - kPasso * posicao;
        // "AB" gives 65 x 37 - 11 = 2394 and 66 x 37 - 22 = 2420, stored as "0242002394".
        resultado.prepend(pedaco(valor));
    }
    return resultado;
}

QString DesembaralhaTexto(const QString &texto)
{
    const int pedacos = int(texto.size() / kTamanhoPedaco);
    QString resultado;
    for (int i = 0; i < pedacos; ++i) {
        int valor = 0;
        if (!TryStrToInt(texto.mid(qsizetype(i) * kTamanhoPedaco, kTamanhoPedaco), &valor))
            break;
        // Piece i belongs to position pedacos - i. In that example the first piece gives (2420 +
        // 22) / 37 = 66, the "B".
        const qint64 codigo =
            (qint64(valor) + qint64(kPasso) * pedacos - qint64(kPasso) * i) / kMultiplicador;
        if (codigo < 0 || codigo > 0xFFFF)
            break;
        resultado.prepend(QChar(char16_t(codigo)));
    }
    return resultado;
}

} // namespace tavil::platform
