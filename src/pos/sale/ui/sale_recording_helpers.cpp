/*
 * Checks an open sale's advances against its subtotal and puts the station's message into the
 * sale's additional text. Both work directly on gravacao.Aberta, and nothing is kept between
 * calls. The message is read by one function and added by another, so the caller carries the text
 * between them.
 */
#include "pos/sale/ui/sale_recording_helpers.h"

#include "platform/core/field_type.h"
#include "pos/sale/recording/gravacao_venda.h"
#include "pos/sale/recording/gravacao_venda_apoio.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/settings/ini_access.h"

namespace tavil::pos {

using namespace apoio;

bool VerificaAdiantamentos(TGravacaoVenda &gravacao)
{
    // Emptied first, so a repeated check does not pile up the advances of an earlier one.
    gravacao.Aberta.adiantamentos.clear();
    Currency total;
    for (const TPreVendaImportadaVenda &preVenda : gravacao.Aberta.importados.preVendas)
        if (preVenda.id > 0)
            total += gravacao.CarregarAdiantamentos(preVenda.id);
    // Equality is refused too: advances of 50.00 against a subtotal of 50.00 return false, while
    // 49.99 passes. Without advances even a zero subtotal passes.
    if (total > Currency() && !(gravacao.Aberta.cabecalho.subtotal > total)) {
        shared::MostraMensagem(
            QStringLiteral(
                "O valor do(s) adiantamento(s) é superior ao total da venda, verifique os adiantamentos!"),
            platform::MessageKind::Information);
        return false;
    }
    return true;
}

QString MensagemCaixaEstacao(const QString &arquivoEstacao)
{
    return shared::LeParametroIni(arquivoEstacao, QStringLiteral("CAIXA"), QStringLiteral("MENSAGEM"),
                                  int(platform::FieldType::ftString), QString())
        .toString();
}

void AcrescentaMensagemCaixa(TGravacaoVenda &gravacao, const QString &mensagemEstacao)
{
    const QString teste = QString(mensagemEstacao).remove(QLatin1String("||"));
    const QString mensagem = QString(mensagemEstacao).replace(QLatin1String("||"), QLatin1String("\r\n"));
    if (mensagem.isEmpty())
        return;
    QString &atual = gravacao.Aberta.cabecalho.informacaoComplementar;
    if (atual.contains(teste))
        return;
    // A space separates the message from existing text, and the cut to the field's 500 characters
    // drops the end of the message first.
    atual = (atual.isEmpty() ? mensagem : atual + QStringLiteral(" ") + mensagem)
                .left(TCabecalhoVendaAberta::kTamanhoInformacao);
}

} // namespace tavil::pos
