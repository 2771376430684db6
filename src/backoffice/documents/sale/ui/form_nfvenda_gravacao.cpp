#include "backoffice/documents/sale/model/rotinas_nfvenda.h"
#include "backoffice/documents/sale/rules/cadastros_nfvenda.h"
#include "backoffice/documents/sale/save/apos_gravacao_nfvenda.h"
#include "backoffice/documents/sale/save/financeiro_nfvenda.h"
#include "backoffice/documents/sale/save/gravacao_nfvenda.h"
#include "backoffice/documents/sale/ui/billing_widget.h"
#include "backoffice/documents/sale/ui/form_nfvenda.h"
#include "backoffice/documents/sale/ui/form_nfvenda_cartao.h"
#include "backoffice/documents/sale/ui/natureza_nfvenda.h"
#include "backoffice/documents/sale/ui/nfvenda_dialogs.h"
#include "backoffice/documents/sale/ui/referencias_nfvenda.h"
#include "backoffice/documents/sale/ui/save/aguarde_gravacao_nfvenda.h"
#include "backoffice/documents/sale/ui/secao_destinatario_nfvenda.h"
#include "backoffice/documents/sale/ui/secao_emissao_nfvenda.h"
#include "backoffice/documents/sale/ui/secao_produtos_nfvenda.h"
#include "backoffice/documents/sale/ui/secao_transporte_nfvenda.h"
#include "backoffice/registrations/customers/ui/customer_dialogs.h"
#include "platform/dataset/data_source.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/ui/db_grid.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/finance/credit_relay.h"
#include "shared/routines/system/file_version.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/ui/input_block.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>

#include <memory>

namespace tavil::backoffice::sale {

namespace {

// What a recorded invoice held when it was opened for change: its payments and totals (the cash-back
// difference), its plan and the chart account its sale was posted on.
struct TAberturaNFVenda
{
    shared::TFormasPag_Cash formasCashback;
    sale_save::TTotaisCashback totais;
    int idParcela = 0;
    int idPlanoContas = 0;
    // Its billing as opened: a save that finds it unchanged keeps the postings (and the receipts taken).
    QStringList retratoFinanceiro;
};

QString UtilizacaoDaForma(const payments::TFaturamentoNFVenda &f)
{
    const QVariant v = f.cdsFormasPgto.lookup(
        QStringLiteral("ID_FMAPGTO"), {QString::number(f.formaSelecionada)}, QStringLiteral("UTILIZACAO"));
    return v.isValid() ? v.toString().trimmed() : QString();
}

// The chart account the recorded invoice's sale was posted on (its last "C" movement), 0 when none.
int PlanoContasDaVenda(platform::db::Connection &conexao, const platform::dataset::ClientDataSet &cab)
{
    return sale_save::PlanoContasDaVenda(conexao,
                                         int(cab.fieldByName(QStringLiteral("NF_NUMERO")).asInteger()),
                                         cab.fieldByName(QStringLiteral("NF_SERIE")).asString(),
                                         cab.fieldByName(QStringLiteral("NF_MODELO")).asString());
}

// A recorded invoice opened for change: its payments and receivables come into the billing section (the
// receivables of every payment too when it is paid with several forms), its chart account into the window,
// and what the save compares with is kept.
TAberturaNFVenda AbreFinanceiroGravado(TFormNFVenda &form, payments::TFaturamentoNFVendaWidget &faturamento)
{
    TAberturaNFVenda a;
    payments::TFaturamentoNFVenda &f = faturamento.faturamento();
    auto &cab = form.dados.CDSNFVENDA;
    f.iID_NFVenda = int(cab.fieldByName(QStringLiteral("ID_NFVENDA")).asInteger());
    f.id_CashbackAbertura = f.cliente.aberto ? f.cliente.ID_CASHBACK : 0;
    auto &pagamentos = form.dados.cdsPagamentos;
    if (!pagamentos.active() || pagamentos.isEmpty()) {
        f.CarregaPagamentosDaNota();
        const bool multiplas = UtilizacaoDaForma(f) == QLatin1String("M");
        f.painelPagamentos = multiplas && !pagamentos.isEmpty();
        if (f.painelPagamentos)
            f.CarregaContasReceberDaNota(f.cdsReceberTotal);
    }
    // the account the sale was posted to stays the invoice's, also against the services account
    if (const int conta = PlanoContasDaVenda(form.conexao(), cab); conta > 0) {
        form.dados.estado.dblPlanoContas = conta;
        form.dados.estado.iCtaPlaConjugada = conta;
    }
    a.idPlanoContas = form.dados.estado.dblPlanoContas;
    a.formasCashback = f.PagamentosGravados();
    a.totais = sale_save::TotaisCashbackNota(form.dados);
    a.idParcela = int(cab.fieldByName(QStringLiteral("ID_PARCELA")).asInteger());
    faturamento.Atualiza();
    a.retratoFinanceiro = sale_save::RetratoFinanceiroNFVenda(form.dados, &f.cdsReceberTotal);
    return a;
}

// The chosen payment form and plan as the save takes them: their texts, the form's fiscal kind, the plan's
// instalments, interest and down payment. Taken again after the card step, which may move the invoice to
// the PIX form and to the transaction's plan.
void FormaEPlanoNoContexto(sale_save::TContextoGravacaoNFVenda &c,
                           payments::TFaturamentoNFVendaWidget &faturamento)
{
    payments::TFaturamentoNFVenda &f = faturamento.faturamento();
    c.textoFormaPagamento = faturamento.dblFormaPagtoSis->currentText().trimmed();
    c.textoParcelamento = faturamento.dblParcelamento->currentText().trimmed();
    const shared::TPlanoParcelas plano = f.planoAtual();
    c.descricaoFormaPagamento =
        plano.DESC_FORMAPAGAMENTO.isEmpty() ? c.textoFormaPagamento : plano.DESC_FORMAPAGAMENTO;
    if (!plano.UTILIZACAO.isEmpty())
        c.utilizacaoFormaPagamento = plano.UTILIZACAO;
    c.nParcelasPlano = plano.N_PARCELAS;
    c.descricaoPlano = plano.DESCRICAO;
    c.percentJurosPlano = platform::Currency::fromDouble(plano.PERCENT_JUROS);
    const QVariant fmaNFCe = f.cdsFormasPgto.lookup(
        QStringLiteral("ID_FMAPGTO"), {QString::number(f.formaSelecionada)}, QStringLiteral("ID_FMANFCE"));
    c.idFmaNFCeForma = fmaNFCe.isValid() && !fmaNFCe.isNull() ? fmaNFCe.toInt() : 0;
    c.planoComEntrada = plano.ENTRADA.trimmed() == QLatin1String("S");
    // the plan's payment form (register 1601)
    c.descFormaPagamentoPlano = plano.DESC_FORMAPAGAMENTO;
}

sale_save::TContextoGravacaoNFVenda ContextoDaJanela(TFormNFVenda &form,
                                                     payments::TFaturamentoNFVendaWidget &faturamento,
                                                     const TAberturaNFVenda &abertura)
{
    sale_save::TContextoGravacaoNFVenda c;
    auto &cab = form.dados.CDSNFVENDA;
    payments::TFaturamentoNFVenda &f = faturamento.faturamento();
    c.textoCliente = form.destinatario->EditCliente->text().trimmed();
    c.idTabelaPreco = form.Tabela_Preco();
    c.textoSerieModelo = form.emissaoNota->dblSerieModelo->currentText().trimmed();
    FormaEPlanoNoContexto(c, faturamento);
    const int planoContas = form.dados.estado.dblPlanoContas;
    c.textoPlanoContas = planoContas > 0 ? QString::number(planoContas) : QString();
    c.textoTransportadora = form.transporte->TemTransportadora()
                                ? form.transporte->dblTransportadora->currentText().trimmed()
                                : QString();
    c.serie = cab.fieldByName(QStringLiteral("NF_SERIE")).asString().trimmed();
    c.modelo = cab.fieldByName(QStringLiteral("NF_MODELO")).asString().trimmed();
    c.gfrNatureza = sale_form::TCadastrosNFVenda(form.conexao())
                        .GFRNatureza(cab.fieldByName(QStringLiteral("ID_NATOPE")).asInteger());
    c.idFormaPagamentoCarregada = f.idFormaCarregada;
    c.idClienteCarregado = f.idClienteCarregado;
    c.textoNatOperacao = form.natureza->EditNatOperacao->text();
    c.idCashbackAbertura = f.id_CashbackAbertura;
    c.valorCreditoCliente = f.FvalorCreditoCliente;
    // The financial side: the receivables of every payment of a multiple payment, and the invoice as it was
    // opened.
    c.receberTotal = &f.cdsReceberTotal;
    c.idPlanoContasCarregado = abertura.idPlanoContas;
    c.formasCashbackAbertura = abertura.formasCashback;
    c.totaisAbertura = abertura.totais;
    c.idParcelaAbertura = abertura.idParcela;
    // A recorded invoice's postings are made again (the recorded ones reversed first) only when its billing
    // changed since it was opened.
    c.financeiroAlterado =
        form.dados.estado.Tag != 1 ||
        sale_save::RetratoFinanceiroNFVenda(form.dados, &f.cdsReceberTotal) != abertura.retratoFinanceiro;
    // The lines' stock locations and compositions, the plan's payment form (register 1601), the supervisor's
    // release of an overdue customer. The last purchase's ST is taken again only while "Calcular ST última
    // compra" is enabled (a line carries substituted ICMS).
    c.prodLocaisDoc = &form.ProdLocaisDoc();
    c.composicao = form.Composicao();
    c.calculaSTHabilitado = form.produtos->btnCalculaST->isEnabled();
    c.solicitaSenhaSupervisor = form.pedeSenhaSupervisor;
    c.origemImportacao = form.origemImportacao;
    c.itensDeNFCompra = form.bImpItensNFC;
    // the recipient's IE situation "Contribuinte" (the other two are on the invoice's state)
    c.contribuinte = form.dados.estado.sIND_IE_DEST.trimmed() == QLatin1String("1");
    // The NF-e the import brought in as the invoice's referenced document.
    if (form.dados.estado.iImportaTipo == 6)
        c.idNFeImportada = form.dados.estado.iImportaID;
    c.complemento = form.referencias->btnComplemento->text().startsWith(QLatin1String("Comp. NF: "));
    if (const TFormNFVenda_Pesquisa_Origem *origem = form.referencias->OrigemComplemento()) {
        c.pesquisaOrigemAberta = true;
        c.idNFComplementada = origem->IdOrigem();
        c.finalidadeComplemento = origem->Finalidade();
        c.infAdicFisco = origem->redtINF_ADIC->toPlainText();
    }
    c.idFuncionario = shared::CodigoFuncionarioLogado;
    c.versaoPrograma = shared::VersaoProgramaEmbutida();
    return c;
}

} // namespace

void LigaFaturamentoEGravacao(TFormNFVenda &form)
{
    auto *faturamento = new payments::TFaturamentoNFVendaWidget(form.dados, form.conexao());
    form.DefineSecaoFaturamento(faturamento, faturamento->paineis);
    // The credit in use at the group's other companies and the limit window of the customer registration.
    payments::TFaturamentoNFVenda &f = faturamento->faturamento();
    f.consultaLimiteExterno = [&form](const QString &cpfCnpj, bool &falhou) {
        const platform::Currency uso = shared::ConsultaLimiteCreditoMultiEmpresa(
            form.conexao(), cpfCnpj, shared::ConfiguracaoRelayInstalacao());
        falhou = shared::ErroConsultaLimiteExterno;
        return uso;
    };
    f.abreLimiteCredito = [&form](platform::Currency valorNota, const QString &cpfCnpj, int idCliente,
                                  platform::Currency &totalUso) {
        TFormLimiteCredito limite(form.conexao(), &form);
        limite.Tag = 1;
        limite.cValorNota = valorNota;
        limite.sCNPJ_CPF = cpfCnpj;
        limite.iID_Cliente = idCliente;
        limite.relay = shared::ConfiguracaoRelayInstalacao();
        form.executaDialogo(limite);
        totalUso = limite.cTotalUso;
        return limite.bAlterarBaseLocal ? limite.cLimiteAlterar : platform::Currency();
    };

    // A nature that does not bill locks the payment form and plan, cleared; one that bills frees them (again
    // after the section opens, which fills the lists).
    auto geraFinanceiro = std::make_shared<bool>(true);
    auto travaPagamento = [&form, faturamento, geraFinanceiro] {
        // A sale already documented by an NFC-e (its lines of CFOP 5929/6929 brought from it) keeps the
        // payment it was made with: both lists locked as they are.
        if (TemLinhaDeNFCeDocumentada(form.dados)) {
            faturamento->dblFormaPagtoSis->setEnabled(false);
            faturamento->dblParcelamento->setEnabled(false);
            return;
        }
        for (QComboBox *c : {faturamento->dblFormaPagtoSis, faturamento->dblParcelamento}) {
            c->setEnabled(*geraFinanceiro);
            if (!*geraFinanceiro) {
                const QSignalBlocker b(c);
                c->setCurrentIndex(-1);
            }
        }
        // an invoice converted from managerial coupons keeps the lock of its opening
        faturamento->BitBtnFormasPagamento->setEnabled(*geraFinanceiro && !form.dados.estado.Prefatura);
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
    form.controlesFaturamento.dblFormaPagtoSis = faturamento->dblFormaPagtoSis;
    form.controlesFaturamento.dblParcelamento = faturamento->dblParcelamento;
    faturamento->aoAlternarLayout = [&form](bool pagamentos) { form.AlternaPainelPagamentos(pagamentos); };
    faturamento->focaInformacoesComplementares = [&form] { form.FocaInformacoesComplementares(); };
    // The window computes its totals once before the billing opens: until then there is nothing to follow.
    auto aberto = std::make_shared<bool>(false);
    auto abertura = std::make_shared<TAberturaNFVenda>();
    // The card payments taken at the station while the invoice is saved, kept for the window's life.
    auto cartao = std::make_shared<TCartaoJanelaNFVenda>(form, *faturamento);
    form.aoAbrir = [&form, faturamento, aberto, abertura, travaPagamento, cartao] {
        faturamento->Abre();
        *abertura =
            form.dados.estado.Tag == 1 ? AbreFinanceiroGravado(form, *faturamento) : TAberturaNFVenda();
        *aberto = true;
        travaPagamento();
        if (form.dados.estado.Tag == 1)
            cartao->CarregaTransacoesTEF();
    };
    form.aoMudarCliente = [&form, faturamento, aberto] {
        if (*aberto)
            faturamento->AtualizaCliente(
                form.dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_CLIENTE")).asInteger());
    };
    form.aoFinalizar = [faturamento, abertura, cartao](TFormNFVenda &janela) {
        // A server gone since the last press: said so, the invoice kept for the next one.
        if (!sale_save::ConexaoDisponivelNFVenda(janela.conexao()))
            return;
        const int tagAntes = janela.Tag;
        // The credit limit comes before the other checks; it has shown its own message.
        if (janela.dados.estado.Tag <= 1 && !faturamento->faturamento().VerificaLimiteCreditoNaGravacao())
            return;
        janela.BitBtnImprimir->setEnabled(false);
        sale_save::TContextoGravacaoNFVenda contexto = ContextoDaJanela(janela, *faturamento, *abertura);
        // An invoice printed on the pre-printed form leaves the button disabled.
        bool gravarDesabilitado = false;
        contexto.desabilitaGravar = [&janela, &gravarDesabilitado] {
            gravarDesabilitado = true;
            janela.BitBtnImprimir->setEnabled(false);
        };
        // The card step and the cancelling after a failure; after the commit the pending TEF transactions
        // are confirmed by the after-commit parts TavilStore installs (InstalaCartaoNFVenda).
        cartao->InstalaNaGravacao(contexto);
        contexto.pagamentosCartao = [&contexto, faturamento,
                                     passo = contexto.pagamentosCartao](int idNFVenda) {
            if (!passo(idNFVenda))
                return false;
            // A PIX moved the invoice to the PIX form, a transaction to its plan: the save takes them so.
            FormaEPlanoNoContexto(contexto, *faturamento);
            return true;
        };
        sale_save::TResultadoConferencia r;
        {
            // The window takes no input until the save ends (what came meanwhile is dropped).
            shared::TBloqueioEntrada bloqueio(janela);
            sale_save::TAguardeGravacaoNFVenda aguarde;
            r = sale_save::FinalizaNFVenda(janela.dados, janela.conexao(), contexto, &aguarde);
            QCoreApplication::processEvents();
        }
        janela.BitBtnImprimir->setEnabled(!gravarDesabilitado);
        if (r.refazParcelas)
            faturamento->AtualizaTotal();
        if (!r.ok) {
            if (r.alternaDestinatario)
                janela.ExpandePainel(janela.PanelDestinatario);
            if (!r.controle.isEmpty())
                if (auto *controle = janela.findChild<QWidget *>(r.controle)) {
                    if (controle == janela.emissaoNota->dblSerieModelo)
                        janela.emissaoNota->LabelSerieClick();
                    controle->setFocus();
                    auto *botao = qobject_cast<QAbstractButton *>(controle);
                    if (r.pressionaControle && botao && botao->isEnabled())
                        botao->click();
                }
            return;
        }
        // A return to a supplier keeps its nature for the next one.
        if (janela.bDevolucaoCompra) {
            shared::GravaParametro(janela.conexao(), QStringLiteral("NAT_OPERACAO_DEV_COMPRA"),
                                   janela.natureza->EditNatOperacao->text().trimmed(),
                                   QStringLiteral("Natureza de operação para devolução de compra - Saída"));
            janela.bDevolucaoCompra = false;
        }
        // A changed invoice closes as cancelled (the browse keeps its place), a new one as accepted.
        janela.done(tagAntes == 1 ? QDialog::Rejected : QDialog::Accepted);
    };
}

} // namespace tavil::backoffice::sale
