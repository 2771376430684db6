// The checks of the closing sequence, in order, before any payment is taken: nothing is written.
#include "pos/sale/closing/sequence/sale_closing_sequence.h"

#include "platform/core/format.h"
#include "platform/db/query.h"
#include "pos/sale/closing/closing_payments.h"
#include "pos/station/pdv.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/text/documents.h"

namespace tavil::pos::fechamento {

using platform::Currency;
using platform::MessageKind;
using platform::db::Query;

// A sale without the customer it needs: the warning and the customer form. A customer chosen there whose
// agreement gives a discount changes the total: the run stops so that the cashier reviews it
// (`convenio` false: the change taken as store credit does not look at the agreement).
bool TSequenciaFechamento::verificaCliente(const QString &aviso, bool convenio)
{
    auto &g = m_pag.gravacao();
    const auto cadastrado = [&g] { return g.Aberta.cliente.idCliente > 0; };
    return cadastrado() || pedeCliente(aviso, cadastrado, convenio);
}

// The warning and the customer form; the run goes on when the sale then has what `basta` asks for.
bool TSequenciaFechamento::pedeCliente(const QString &aviso, const std::function<bool()> &basta,
                                       bool convenio)
{
    shared::MostraMensagem(aviso, MessageKind::Warning);
    if (hub) {
        hub->InformaCliente();
        if (basta())
            return !(convenio && hub->AplicaConvenio());
    }
    foca(TFocoFechamento::BotaoOk);
    return false;
}

bool TSequenciaFechamento::Verifica(TResultadoFechamento &resultado)
{
    auto &g = m_pag.gravacao();
    auto &c = g.Connection();
    resultado = TResultadoFechamento::Parada;
    const auto recusa = [&](const QString &msg, TFocoFechamento foco) {
        shared::MostraMensagem(msg, MessageKind::Warning);
        foca(foco);
        return false;
    };
    const Currency total = m_pag.Total();
    const Currency pago = m_pag.TotalPagamentos();
    const Currency dinheiro = m_pag.ValorEmDinheiro();
    if (total <= Currency())
        return recusa(QStringLiteral("O valor total da venda deve ser maior que zero."), TFocoFechamento::TotalCupom);
    if (total > pago)
        return recusa(QStringLiteral("O valor de pagamento está menor que o valor da venda. Informe todos os "
                                     "pagamentos para finalizar esta venda."),
                      TFocoFechamento::Formas);
    if (pago > total && !(dinheiro > pago - total))
        return recusa(QStringLiteral("A diferença do pagamento deve ser menor que o valor informado em dinheiro "
                                     "para poder gerar troco."),
                      TFocoFechamento::Pagamentos);
    if (bloqueiaDescontoPromocao && g.Aberta.cabecalho.desconto > Currency()) {
        shared::MostraMensagem(QStringLiteral("A opção \"Bloquear desconto em itens na promoção\" está ativada, "
                                              "dessa forma só permite efetuar desconto na venda sob senha do "
                                              "supervisor."),
                               MessageKind::Warning);
        m_liberado = tela && tela->AutorizaSupervisor();
        if (!m_liberado) {
            resultado = TResultadoFechamento::Retorno;
            return false;
        }
    }
    // The exchange voucher's items, once the amounts and the discount are accepted.
    if (hub && !hub->PreparaComprovanteTroca())
        return false;
    // In SC the receipt of a sale sent by no electronic means is printed.
    if (hub && ufEmitente.trimmed().toUpper() == QLatin1String("SC"))
        hub->ImprimeQuandoNaoEnviada();
    // Home delivery: a registered customer with a valid CPF/CNPJ (a quick registration at the till passes);
    // else the customer form, after which the sale needs a customer.
    const TClienteAberto &cliente = g.Aberta.cliente;
    if (g.Aberta.cabecalho.indicadorPresenca == 4 && cliente.idPvCadastro < 1 &&
        !(cliente.idCliente > 0 && shared::ValidaCnpjCpf(cliente.cpfCnpj.trimmed()))) {
        const QString aviso =
            cliente.idCliente > 0
                ? QStringLiteral("Para Entrega a domicílio é necessário informar um cliente com "
                                 "CPF/CNPJ válido.")
                : QStringLiteral("Para Entrega a domicílio é necessário informar um cliente "
                                 "cadastrado no sistema.");
        if (!pedeCliente(aviso, [&cliente] { return cliente.idCliente > 0; }))
            return false;
    }
    // What the payments still lack: customers and instalments.
    if (!completaPagamentos())
        return false;
    // The sale ceiling: above it a customer or a typed CPF/CNPJ.
    if (shared::LeParametro(c, QStringLiteral("TETO_ECF")).trimmed() == QLatin1String("S")) {
        // A text that is not a number counts as 0 (the thousands dots of "1.000,00" are accepted).
        const Currency ceiling = platform::StrToCurrDef(
            shared::LeParametro(c, QStringLiteral("VALOR_TETO_ECF")).trimmed().remove(QLatin1Char('.')), Currency());
        // A customer or a typed CPF/CNPJ, before the customer form and after it.
        const auto identificado = [&cliente] {
            return cliente.idCliente != 0 || !cliente.cpfCnpj.trimmed().isEmpty();
        };
        if (total > ceiling && !identificado() &&
            !pedeCliente(QStringLiteral("Para vendas com valor superior à R$ ") +
                             platform::FormatFloat(QStringLiteral("#,##0.00"), ceiling).trimmed() +
                             QStringLiteral(" é necessário informar os dados do cliente."),
                         identificado))
            return false;
    }
    // The register, read from the database just before the payments are taken.
    // The sale's register; a header without one takes the sale screen's (iCaixa), so the recording links it.
    int pdv = g.Aberta.cabecalho.idPdv;
    if (pdv <= 0 && idPdv > 0) {
        pdv = idPdv;
        g.Aberta.cabecalho.idPdv = pdv;
    }
    if (TPdv::CaixaAberto(pdv, &c) == 0) {
        shared::MostraMensagem(QStringLiteral("Esse caixa foi fechado por outro terminal. Reabra o caixa em outro "
                                              "terminal para encerrar esta venda ou cancele este lançamento (F6)."),
                               MessageKind::Warning);
        fechaHub(false);
        resultado = TResultadoFechamento::CaixaFechado;
        return false;
    }
    if (g.TemFormaPagamento(11) && !trocoCarteiraAtivo())
        return recusa(QStringLiteral("O troco simples não está configurado neste PDV. Efetue o login para poder "
                                     "utilizar o troco simples como forma de pagamento."),
                      TFocoFechamento::Pagamentos);
    return true;
}

bool TSequenciaFechamento::parcelasAtrasadas(int idCliente)
{
    auto &c = m_pag.gravacao().Connection();
    bool ok = false;
    const int dias = shared::LeParametro(c, QStringLiteral("BLOQUEAR_VENDA_PRAZO_DIAS")).trimmed().toInt(&ok);
    if (!ok || dias <= 0 || idCliente <= 0)
        return false;
    Query q(c, QStringLiteral("select first 1 1 from TB_CONTA_RECEBER r where r.ID_CLIENTE = :CLI and "
                              "coalesce(r.TIP_CTAREC, '') <> 'E' and dateadd(:DIAS day to r.DT_VENCTO) <= current_date "
                              "and not exists (select 1 from TB_CTAREC_BAIXA b where b.ID_CTAREC = r.ID_CTAREC) "
                              "union all select first 1 1 from V_CHEQUESPRE_BROWSE v where v.ID_CLIENTE = :CLI2 "
                              "and v.ID_STATUS = 4 and v.BOM_PARA < current_date"));
    q.param(QStringLiteral("CLI")).setInteger(idCliente);
    q.param(QStringLiteral("DIAS")).setInteger(dias);
    q.param(QStringLiteral("CLI2")).setInteger(idCliente);
    q.open();
    return !q.eof();
}

} // namespace tavil::pos::fechamento
