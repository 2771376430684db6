/*
 * Connects the payment hub to the closing sequence, which reaches the form only through the hub
 * interface. ConfirmaPeloHub copies the hub's state into a new sequence, lets the caller adjust it
 * and runs it. The calls that come back through THubFechamentoForm act on the hub's live widgets
 * and sale, so their effects stay on the form after the sequence ends.
 */
#include "pos/sale/ui/closing/sequence/hub_confirmation.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>

#include "platform/core/format.h"

#include "platform/ui/kv_num_edit.h"
#include "pos/sale/ui/closing/closing_hub_form.h"

namespace tavil::pos::fechamento {

namespace {

QString dinheiro(Currency v)
{
    // The sign is dropped: -12.50 and 12.50 give the same text.
    return platform::FormatFloat(QStringLiteral("###,##0.00"), v < Currency() ? -v : v);
}

// The hub after a card was taken: the total can no longer be typed over, a TEF withdrawal is added to the
// change shown (the cash the customer takes away) and a reward discount shows in the discount and the paid
// total.
void mostraCartaoNoHub(TFormFechamentoPagamento &hub, Currency saque, Currency descontoPremio)
{
    if (hub.KvDBTotalCupom)
        hub.KvDBTotalCupom->setEnabled(false);
    // The change is taken from the label's text, not from a stored amount: 10,00 shown with a
    // withdrawal of 50 becomes 60,00. Every call adds to what is shown, so a withdrawal must be
    // passed once.
    if (saque > Currency() && hub.lbValorTroco) {
        Currency troco;
        QString texto = hub.lbValorTroco->text().trimmed();
        // The thousands dots go before the conversion: "1.234,50" is read as "1234,50". Text that
        // still cannot be read counts as zero.
        texto.remove(QLatin1Char('.'));
        if (!platform::TryStrToCurr(texto, &troco))
            troco = Currency();
        hub.lbValorTroco->setText(dinheiro(troco + saque));
        hub.lbValorTroco->setEnabled(true);
        if (hub.lbTroco)
            hub.lbTroco->setEnabled(true);
    }
    // descontoPremio only triggers the refresh. The figures shown come from the sale's header and
    // payments, which must already carry the discount.
    if (descontoPremio > Currency()) {
        auto &nota = hub.gravacao().Aberta.cabecalho;
        if (hub.lbValorDescAcre)
            hub.lbValorDescAcre->setText(dinheiro(nota.desconto));
        if (hub.lbValorPagamento)
            hub.lbValorPagamento->setText(dinheiro(hub.pagamentos().TotalPagamentos()));
    }
}

} // namespace

void THubFechamentoForm::Foca(TFocoFechamento foco)
{
    QWidget *w = nullptr;
    switch (foco) {
    case TFocoFechamento::TotalCupom:
        w = m_hub.KvDBTotalCupom;
        break;
    case TFocoFechamento::Formas:
        w = m_hub.ListBoxFormas;
        break;
    case TFocoFechamento::Pagamentos:
        w = m_hub.dbgPagamentos;
        break;
    case TFocoFechamento::BotaoOk:
        w = m_hub.botaoOk();
        break;
    case TFocoFechamento::CompTroca:
        w = m_hub.cbCompTroca;
        break;
    }
    // A control that is missing, disabled or hidden leaves the focus where it was.
    if (w && w->isEnabled() && w->isVisible())
        w->setFocus();
}

void THubFechamentoForm::Fecha(bool gravada)
{
    gravada ? m_hub.accept() : m_hub.reject();
}

bool THubFechamentoForm::InformaCliente()
{
    m_hub.AlteraCliente(false);
    // The answer is the sale's customer id, not how the form was left, so a registered customer
    // still on the sale gives true as well.
    return m_hub.gravacao().Aberta.cliente.idCliente > 0;
}

bool THubFechamentoForm::AplicaConvenio()
{
    return m_hub.AplicaDescontoConvenio();
}

void THubFechamentoForm::InformaClienteSC()
{
    m_hub.AlteraCliente(true);
}

void THubFechamentoForm::MostraCartao(Currency saque, Currency descontoPremio)
{
    mostraCartaoNoHub(m_hub, saque, descontoPremio);
}

void THubFechamentoForm::AtualizaTotais()
{
    m_hub.AtualizaTotais();
}

bool THubFechamentoForm::PreparaComprovanteTroca()
{
    return m_hub.PreparaComprovanteTroca();
}

void THubFechamentoForm::ImprimeQuandoNaoEnviada()
{
    TDadosEnvio &e = m_hub.DadosEnvio;
    // Printing is switched on only when the station does not print by itself, the cashier did not
    // ask for it and no electronic delivery was chosen.
    if (!m_hub.contexto().bImprimir_NFCe && !e.Imprimir && e.SemEnvioEletronico())
        e.Imprimir = true;
}

TResultadoFechamento ConfirmaPeloHub(TFormFechamentoPagamento &hub,
                                     const std::function<void(TSequenciaFechamento &)> &configura)
{
    // The sequence keeps only a pointer to this object, so it must live until Executa returns.
    THubFechamentoForm proprio(hub);
    TSequenciaFechamento s(hub.pagamentos());
    s.tipoDocumento = hub.contexto().tipoDocumento;
    s.ufEmitente = hub.contexto().ufEmitente;
    s.mfeSemIntegrador = hub.MFE_SemIntegrador;
    s.primeiroCupom = hub.contexto().PrimeiroCupom;
    s.valorAdiantado = hub.FValorAdiantado;
    s.trocoComoCredito = hub.bUtilizarTrocoComoCredito;
    s.valorTrocoComoCredito = hub.cValorTrocoComoCredito;
    s.subtraiIcmsDesonerado = hub.parametros.subtrair == QLatin1String("S");
    s.icmsDesonerado = hub.cVLR_ICMS_Desonerado;
    // Runs after the defaults, so it can replace them, and before the test of s.hub, so a hub part
    // set here is kept.
    if (configura)
        configura(s);
    if (!s.hub)
        s.hub = &proprio;
    return s.Executa();
}

} // namespace tavil::pos::fechamento
