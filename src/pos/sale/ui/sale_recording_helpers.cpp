#include "pos/sale/ui/sale_recording_helpers.h"

#include "platform/core/field_type.h"
#include "platform/db/query.h"
#include "pos/sale/recording/gravacao_venda.h"
#include "pos/sale/recording/gravacao_venda_apoio.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/settings/ini_access.h"

namespace tavil::pos {

using namespace apoio;

void CarregaClienteVenda(TGravacaoVenda &gravacao, int idCliente)
{
    if (idCliente <= 0)
        return;
    Query q(gravacao.Connection(),
            QStringLiteral("select ID_CLIENTE, NOME, CPF_CNPJ, EMAIL_NFE, PERFIL_DE_RISCO, "
                           "ID_CASHBACK from V_CLIENTES where ID_CLIENTE = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idCliente);
    q.open();
    if (q.eof())
        return;
    const auto texto = [&q](const char *campo) {
        return q.field(QString::fromLatin1(campo)).asString().trimmed();
    };
    // Cut to the widths the sale's consumer is recorded with.
    TClienteAberto &c = gravacao.Aberta.cliente;
    c.idCliente = texto("ID_CLIENTE").toInt();
    c.nome = texto("NOME").left(60);
    c.cpfCnpj = texto("CPF_CNPJ").left(18);
    c.email = texto("EMAIL_NFE").left(60);
    c.perfilDeRisco = texto("PERFIL_DE_RISCO").left(1);
    c.idCashback = texto("ID_CASHBACK").toInt();
}

bool VerificaAdiantamentos(TGravacaoVenda &gravacao)
{
    gravacao.Aberta.adiantamentos.clear();
    Currency total;
    for (const TPreVendaImportadaVenda &preVenda : gravacao.Aberta.importados.preVendas)
        if (preVenda.id > 0)
            total += gravacao.CarregarAdiantamentos(preVenda.id);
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
    atual = (atual.isEmpty() ? mensagem : atual + QStringLiteral(" ") + mensagem)
                .left(TCabecalhoVendaAberta::kTamanhoInformacao);
}

} // namespace tavil::pos
