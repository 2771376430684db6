/*
 * Replaces template variables by their values in a single left-to-right scan, and builds the
 * variable list of a collection e-mail. Amounts and dates are turned into text before the scan, so
 * the replacement handles plain strings only.
 */
#include "shared/routines/messaging/message_variables.h"

#include "platform/core/format.h"
#include "shared/routines/messaging/collection_texts.h"

namespace tavil::shared {

QString SubstituiVariaveis(const QString &texto, const TVariaveis &variaveis)
{
    QString resultado;
    resultado.reserve(texto.size());
    qsizetype i = 0;
    while (i < texto.size()) {
        const TVariavel *achada = nullptr;
        // Variables are tried only at a "<", so a name without that first character never matches.
        // The closing ">" keeps "<VALOR>" from matching inside "<VALOR_ATUALIZADO>".
        if (texto.at(i) == QLatin1Char('<')) {
            // The empty-name test is essential: such a name would match anywhere yet advance by
            // zero, and the loop would never end.
            for (const TVariavel &v : variaveis)
                if (!v.nome.isEmpty() && QStringView(texto).sliced(i).startsWith(v.nome)) {
                    achada = &v;
                    break;
                }
        }
        if (achada) {
            resultado += achada->valor;
            i += achada->nome.size();
        } else {
            resultado += texto.at(i);
            ++i;
        }
    }
    return resultado;
}

QString ValorMensagem(platform::Currency valor)
{
    return platform::FormatFloat(QStringLiteral("R$ #,#0.00"), valor);
}

QString DataMensagem(const QDate &data)
{
    // "MM" is the month, as "mm" means minutes in Qt; an invalid date gives an empty text.
    return data.toString(QStringLiteral("dd/MM/yyyy"));
}

TVariaveis VariaveisEmailCobranca(const TDadosEmailCobranca &dados, const QDateTime &agora)
{
    // Both due-date texts take the same `agora`, so they agree on the day even around midnight.
    return {
        {QStringLiteral("<DOCUMENTO>"), dados.documento},
        {QStringLiteral("<VALOR>"), ValorMensagem(dados.valor)},
        {QStringLiteral("<VALOR_ATUALIZADO>"), ValorMensagem(dados.valorAtualizado)},
        {QStringLiteral("<DATA_VENCIMENTO>"), DataMensagem(dados.vencimento)},
        {QStringLiteral("<NOME_EMITENTE>"), dados.emitente.trimmed()},
        {QStringLiteral("<MSG_VENCIDA_VENCENDO>"), TextoSituacaoVencimento(dados.vencimento, agora.date())},
        {QStringLiteral("<MSG_VALOR_ATUALIZADO>"),
         TextoValorAtualizado(dados.vencimento, dados.valorAtualizado, dados.valor, agora)},
    };
}

} // namespace tavil::shared
