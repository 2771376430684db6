#include "backoffice/documents/payments/ui/billing_widget.h"
#include "backoffice/documents/sale/ui/form_nfvenda.h"
#include "backoffice/documents/sale_save/gravacao_nfvenda.h"
#include "backoffice/registrations/customers/credit_relay.h"
#include "backoffice/registrations/customers/ui/customer_dialogs.h"
#include "platform/dataset/data_source.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/ui/db_grid.h"
#include "shared/routines/system/file_version.h"
#include "shared/routines/system/program_values.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <memory>

namespace tavil::backoffice::sale {

namespace {

QString GFRDaNatureza(platform::db::Connection &conexao, int idNatureza)
{
    if (idNatureza <= 0)
        return {};
    platform::db::Transaction t(conexao, platform::db::TransactionOptions::readOnlyCommitted());
    platform::db::Query q(conexao, QStringLiteral("select GFR from TB_NAT_OPERACAO where ID_NATOPE = :ID"),
                          &t);
    q.param(QStringLiteral("ID")).setInteger(idNatureza);
    q.open();
    return q.eof() ? QString() : q.field(0).asString().trimmed();
}

sale_save::TContextoGravacaoNFVenda ContextoDaJanela(TFormNFVenda &form,
                                                     payments::TFaturamentoNFVendaWidget &faturamento)
{
    sale_save::TContextoGravacaoNFVenda c;
    auto &cab = form.dados.CDSNFVENDA;
    payments::TFaturamentoNFVenda &f = faturamento.faturamento();
    c.textoCliente = form.EditCliente->text().trimmed();
    c.textoSerieModelo = form.dblSerieModelo->currentText().trimmed();
    c.textoFormaPagamento = faturamento.dblFormaPagtoSis->currentText().trimmed();
    c.textoParcelamento = faturamento.dblParcelamento->currentText().trimmed();
    const int planoContas = f.planoContas > 0 ? f.planoContas : form.dados.estado.dblPlanoContas;
    c.textoPlanoContas = planoContas > 0 ? QString::number(planoContas) : QString();
    c.textoTransportadora = form.dblTransportadora->currentIndex() > 0
                                ? form.dblTransportadora->currentText().trimmed()
                                : QString();
    c.serie = cab.fieldByName(QStringLiteral("NF_SERIE")).asString().trimmed();
    c.modelo = cab.fieldByName(QStringLiteral("NF_MODELO")).asString().trimmed();
    c.gfrNatureza = GFRDaNatureza(form.conexao(), cab.fieldByName(QStringLiteral("ID_NATOPE")).asInteger());
    const payments::TPlanoParcelas plano = f.planoAtual();
    c.descricaoFormaPagamento =
        plano.DESC_FORMAPAGAMENTO.isEmpty() ? c.textoFormaPagamento : plano.DESC_FORMAPAGAMENTO;
    if (!plano.UTILIZACAO.isEmpty())
        c.utilizacaoFormaPagamento = plano.UTILIZACAO;
    c.nParcelasPlano = plano.N_PARCELAS;
    c.percentJurosPlano = platform::Currency::fromDouble(plano.PERCENT_JUROS);
    c.idFormaPagamentoCarregada = f.idFormaCarregada;
    c.idClienteCarregado = f.idClienteCarregado;
    c.valorCreditoCliente = f.FvalorCreditoCliente;
    c.idFuncionario = shared::CodigoFuncionarioLogado;
    c.versaoPrograma = shared::VersaoProgramaEmbutida();
    return c;
}

} // namespace

void LigaFaturamentoEGravacao(TFormNFVenda &form)
{
    auto *faturamento = new payments::TFaturamentoNFVendaWidget(form.dados, form.conexao());
    form.DefineSecaoFaturamento(faturamento);
    // The credit in use at the group's other companies and the limit window of the customer registration.
    payments::TFaturamentoNFVenda &f = faturamento->faturamento();
    f.consultaLimiteExterno = [&form](const QString &cpfCnpj, bool &falhou) {
        const platform::Currency uso =
            ConsultaLimiteCreditoMultiEmpresa(form.conexao(), cpfCnpj, ConfiguracaoRelayInstalacao());
        falhou = ErroConsultaLimiteExterno;
        return uso;
    };
    f.abreLimiteCredito = [&form](platform::Currency valorNota, const QString &cpfCnpj, int idCliente,
                                  platform::Currency &totalUso) {
        TFormLimiteCredito limite(form.conexao(), &form);
        limite.Tag = 1;
        limite.cValorNota = valorNota;
        limite.sCNPJ_CPF = cpfCnpj;
        limite.iID_Cliente = idCliente;
        limite.relay = ConfiguracaoRelayInstalacao();
        form.executaDialogo(limite);
        totalUso = limite.cTotalUso;
        return limite.bAlterarBaseLocal ? limite.cLimiteAlterar : platform::Currency();
    };

    // A nature that does not bill locks the payment form and plan, cleared; one that bills frees them (again
    // after the section opens, which fills the lists).
    auto geraFinanceiro = std::make_shared<bool>(true);
    auto travaPagamento = [faturamento, geraFinanceiro] {
        for (QComboBox *c : {faturamento->dblFormaPagtoSis, faturamento->dblParcelamento}) {
            c->setEnabled(*geraFinanceiro);
            if (!*geraFinanceiro) {
                const QSignalBlocker b(c);
                c->setCurrentIndex(-1);
            }
        }
        faturamento->BitBtnFormasPagamento->setEnabled(*geraFinanceiro);
    };
    form.aoAplicarPagamentoNatureza = [travaPagamento, geraFinanceiro](bool gera) {
        *geraFinanceiro = gera;
        travaPagamento();
    };
    // The window lays the section out and shows its payment-forms button and payments grid.
    form.controlesFaturamento.alternaLayout = [faturamento](bool pagamentos) {
        faturamento->AlternaLayout(pagamentos);
    };
    form.controlesFaturamento.utilizacaoForma = [faturamento] { return faturamento->UtilizacaoFormaAtual(); };
    form.controlesFaturamento.versaoLayout = [faturamento] {
        return faturamento->faturamento().config.sNFeVersao;
    };
    form.controlesFaturamento.BitBtnFormasPagamento = faturamento->BitBtnFormasPagamento;
    form.controlesFaturamento.btnCreditoCliente = faturamento->btnCreditoCliente;
    form.controlesFaturamento.DBGridPagamentos = faturamento->DBGridPagamentos;
    faturamento->aoAlternarLayout = [&form](bool pagamentos) { form.AlternaPainelPagamentos(pagamentos); };
    // The window computes its totals once before the billing opens: until then there is nothing to follow.
    auto aberto = std::make_shared<bool>(false);
    form.aoAbrir = [faturamento, aberto, travaPagamento] {
        faturamento->Abre();
        *aberto = true;
        travaPagamento();
    };
    form.aoMudarCliente = [&form, faturamento, aberto] {
        if (*aberto)
            faturamento->AtualizaCliente(
                form.dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_CLIENTE")).asInteger());
    };
    form.aoCalcular = [faturamento, aberto] {
        if (*aberto)
            faturamento->AtualizaTotal();
    };
    form.aoFinalizar = [faturamento](TFormNFVenda &janela) {
        const int tagAntes = janela.Tag;
        // The credit limit comes before the other checks; it has shown its own message.
        if (janela.dados.estado.Tag <= 1 && !faturamento->faturamento().VerificaLimiteCreditoNaGravacao())
            return;
        janela.BitBtnImprimir->setEnabled(false);
        const sale_save::TContextoGravacaoNFVenda contexto = ContextoDaJanela(janela, *faturamento);
        const sale_save::TResultadoConferencia r =
            sale_save::FinalizaNFVenda(janela.dados, janela.conexao(), contexto);
        janela.BitBtnImprimir->setEnabled(true);
        if (!r.ok) {
            if (!r.controle.isEmpty())
                if (auto *controle = janela.findChild<QWidget *>(r.controle))
                    controle->setFocus();
            return;
        }
        // A changed invoice closes as cancelled (the browse keeps its place), a new one as accepted.
        janela.done(tagAntes == 1 ? QDialog::Rejected : QDialog::Accepted);
    };
}

} // namespace tavil::backoffice::sale
