/*
 * Implements the conversions and lookups that bank layouts and field sources call while composing
 * records; the functions hold no state, and input that is missing or not numeric gives zero, an
 * empty text or the caller's fallback.
 */
#include "backoffice/finance/boleto/engine/layout_comum.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "backoffice/finance/boleto/engine/titulo.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice::boleto {

int InteiroDoTexto(const QString &texto)
{
    // (a sign and up to nine digits, the usual text, read without the locale's conversion)
    const QStringView t = QStringView(texto).trimmed();
    const qsizetype sinal = !t.isEmpty() && (t.front() == u'-' || t.front() == u'+') ? 1 : 0;
    // Nine digits cannot overflow an int. Other text falls through to toInt, so "12a" and
    // "3000000000" both end as 0.
    if (t.size() > sinal && t.size() - sinal <= 9) {
        int valor = 0;
        qsizetype i = sinal;
        for (; i < t.size() && t[i] >= u'0' && t[i] <= u'9'; ++i)
            valor = valor * 10 + (t[i].unicode() - u'0');
        if (i == t.size())
            return sinal && t.front() == u'-' ? -valor : valor;
    }
    bool ok = false;
    const int valor = t.toInt(&ok);
    return ok ? valor : 0;
}

QString Centesimos(double valor, int tamanho)
{
    return AjustaNumero(QString::number(CentesimosInteiros(valor)), tamanho);
}

qint64 CentesimosInteiros(double valor)
{
    // For example, 0.125 gives 12 and 0.375 gives 38.
    return qint64(std::nearbyint(valor * 100.0)); // halves to the even neighbour
}

int DiasEntreDatas(platform::TDateTime de, platform::TDateTime ate)
{
    // Truncating before subtracting drops the time of day: 10.9 and 11.1 are one day apart.
    return int(std::abs(std::trunc(ate.value()) - std::trunc(de.value())));
}

QString LinhaMensagem(const TFscTitulo &titulo, int indice)
{
    return titulo.Mensagem.value(indice);
}

QString PrimeiraLinhaMensagem(const TFscTitulo &titulo)
{
    if (titulo.Mensagem.join(QString()).isEmpty())
        return QString();
    return titulo.Mensagem.value(0);
}

QString CodigoExato(std::span<const TCodigoExato> tabela, const QString &chave, const QString &outro)
{
    const QString procurada = chave.trimmed();
    // The first matching row wins, and only the key is trimmed, not the table's texts.
    for (const TCodigoExato &linha : tabela) {
        if (procurada == QString::fromUtf8(linha.Chave))
            return QString::fromUtf8(linha.Codigo);
    }
    return outro;
}

QString MensagemCnab240NaoImplementado()
{
    return QStringLiteral("CNAB 240 não implementado para esse Banco!");
}

void AnexaRegistrosMaiusculos(QStringList &remessa, const QString &registros)
{
    // An empty text still appends one empty line, and a closing line break adds an empty last one.
    remessa.append(shared::MaiusculasAscii(registros).split(QStringLiteral("\r\n")));
}

} // namespace tavil::backoffice::boleto
