#include "shared/routines/text/scramble.h"

#include "platform/core/format.h"
#include "shared/routines/text/numbers.h"

namespace tavil::shared {

namespace {
// The same in every program: what one program stores, another restores.
constexpr int kMultiplicador = 37;
constexpr int kPasso = 11;
constexpr int kTamanhoPedaco = 5;
} // namespace

QString EmbaralhaTexto(const QString &texto)
{
    QString resultado;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const int posicao = int(i) + 1;
        const int valor = int(texto.at(i).unicode()) * kMultiplicador - kPasso * posicao;
        resultado.prepend(FormataNumeroComZeros(valor, kTamanhoPedaco, 0));
    }
    return resultado;
}

QString DesembaralhaTexto(const QString &texto)
{
    const int pedacos = int(texto.size() / kTamanhoPedaco);
    QString resultado;
    for (int i = 0; i < pedacos; ++i) {
        int valor = 0;
        if (!platform::TryStrToInt(texto.mid(qsizetype(i) * kTamanhoPedaco, kTamanhoPedaco), &valor))
            break;
        const qint64 codigo =
            (qint64(valor) + qint64(kPasso) * pedacos - qint64(kPasso) * i) / kMultiplicador;
        if (codigo < 0 || codigo > 0xFFFF)
            break;
        resultado.prepend(QChar(char16_t(codigo)));
    }
    return resultado;
}

} // namespace tavil::shared
