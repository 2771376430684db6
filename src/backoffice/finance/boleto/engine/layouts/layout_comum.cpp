/*
 * Converts what titles and settings hold into the pieces a bank record needs, such as amounts in
 * hundredths, whole days between dates, bank codes and a modulo 11 digit. The functions keep no
 * state, so a layout can call them in any order. AnexaRegistrosMaiusculos is the last step, run
 * once the record text is complete.
 */
#include "backoffice/finance/boleto/engine/layouts/layout_comum.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "backoffice/finance/boleto/engine/titulo.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice::boleto {

int InteiroDoTexto(const QString &texto)
{
    bool ok = false;
    const int valor = texto.trimmed().toInt(&ok);
    return ok ? valor : 0;
}

QString Centesimos(double valor, int tamanho)
{
    const qint64 inteiro = qint64(std::nearbyint(valor * 100.0)); // halves to the even neighbour
    return AjustaNumero(QString::number(inteiro), tamanho);
}

int DiasEntreDatas(platform::TDateTime de, platform::TDateTime ate)
{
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
    for (const TCodigoExato &linha : tabela) {
        if (procurada == QString::fromUtf8(linha.Chave))
            return QString::fromUtf8(linha.Codigo);
    }
    return outro;
}

// Weights start at 2 on the rightmost digit and return to 2 after 9. "12" gives 2*2 + 1*3 = 7, so
// the digit is 11 - 7 = 4. A non-digit adds 0 but still uses up a weight, and an empty number
// yields `resto0`.
QString DigitoModulo11Pesos2a9(const QString &numero, const QString &resto0, const QString &resto1)
{
    int soma = 0;
    int peso = 2;
    for (qsizetype i = numero.size() - 1; i >= 0; --i) {
        soma += std::max(0, numero.at(i).digitValue()) * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    if (resto == 0)
        return resto0;
    if (resto == 1)
        return resto1;
    return QString::number(11 - resto);
}

QString MensagemCnab240NaoImplementado()
{
    return QStringLiteral("CNAB 240 não implementado para esse Banco!");
}

// One text may carry several records joined by CRLF; splitting it gives each its own entry in
// `remessa`.
void AnexaRegistrosMaiusculos(QStringList &remessa, const QString &registros)
{
    remessa.append(shared::MaiusculasAscii(registros).split(QStringLiteral("\r\n")));
}

} // namespace tavil::backoffice::boleto
