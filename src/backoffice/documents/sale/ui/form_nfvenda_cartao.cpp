#include "backoffice/documents/sale/ui/form_nfvenda_cartao.h"

#include <map>

#include <QComboBox>
#include <QDialog>

#include "backoffice/documents/payments/formas_pagamento.h"
#include "backoffice/documents/sale/card/confirmacao_tef_nfvenda.h"
#include "backoffice/documents/sale/save/apos_gravacao_nfvenda.h"
#include "backoffice/documents/sale/ui/billing_widget.h"
#include "backoffice/documents/sale/ui/form_nfvenda.h"
#include "backoffice/documents/sale/ui/secao_destinatario_nfvenda.h"
#include "platform/dataset/client_dataset.h"
#include "shared/payments/tef/tef_processo.h"
#include "shared/payments/tef/tef_resolvedor_venda.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/settings/system_settings.h"
#include "shared/routines/system/local_paths.h"

namespace tavil::backoffice::sale {

namespace {

QString Texto(const platform::dataset::ClientDataSet &cds, const char *campo)
{
    const auto &f = cds.fieldByName(QLatin1String(campo));
    return f.isNull() ? QString() : f.asString();
}

int Inteiro(const platform::dataset::ClientDataSet &cds, const char *campo)
{
    const auto &f = cds.fieldByName(QLatin1String(campo));
    return f.isNull() ? 0 : int(f.asInteger());
}

// The receivables a card transaction pays: its holder, its NSU and the pre-dated debit date. `numPag`
// above 0 limits them to that payment's rows.
void AplicaNasContas(platform::dataset::ClientDataSet &contas, const sale_card::TDadosTEF &d, int numPag)
{
    if (!contas.active())
        return;
    for (contas.first(); !contas.eof(); contas.next()) {
        if (numPag > 0 && Inteiro(contas, "ID_NUMPAG") != numPag)
            continue;
        contas.edit();
        if (d.ID_Portador > 0)
            contas.fieldByName(QStringLiteral("ID_PORTADOR")).setAsInteger(d.ID_Portador);
        if (!d.Num_Aut.isEmpty())
            contas.fieldByName(QStringLiteral("NSU_CARTAO")).setAsString(d.Num_Aut);
        if (d.Dt_Debito_PreDatado.isValid())
            contas.fieldByName(QStringLiteral("DT_VENCTO")).setValue(d.Dt_Debito_PreDatado);
        contas.post();
    }
    contas.first();
}

// The key of the payment form "Pagamento Instantâneo (PIX)" among the billing's forms; 0 when there is none.
int IdFormaPIX(const payments::TFaturamentoNFVenda &fat)
{
    if (!fat.cdsFormasPgto.active())
        return 0;
    const QVariant id =
        fat.cdsFormasPgto.lookup(QStringLiteral("DESCRICAO"), {sale_card::kFormaPIX}, QStringLiteral("ID_FMAPGTO"));
    return id.isValid() && !id.isNull() ? id.toInt() : 0;
}

bool Pendente(const sale_card::TListaDadosTEF &lista, int j)
{
    return int(lista.size()) < j || lista[size_t(j - 1)].TEF_Confirmado == QLatin1String("N") ||
           lista[size_t(j - 1)].TEF_Confirmado.isEmpty();
}

} // namespace

namespace {

std::map<const TDadosNFVenda *, TCartaoJanelaNFVenda *> &Janelas()
{
    static std::map<const TDadosNFVenda *, TCartaoJanelaNFVenda *> janelas;
    return janelas;
}

} // namespace

TCartaoJanelaNFVenda::TCartaoJanelaNFVenda(TFormNFVenda &j, payments::TFaturamentoNFVendaWidget &f)
    : janela(j), faturamento(f), pagamento(j.conexao(), &j)
{
    // The chooser and the POS dialog run as the window's other dialogs do.
    pagamento.executa = [&j](QDialog &d) { return j.executaDialogo ? j.executaDialogo(d) : d.exec(); };
    // Once a card was taken at the integrated terminal of an in-person sale, its payments stay as taken.
    f.faturamento().pagamentoTEFRealizado = [&dados = j.dados] {
        TCartaoJanelaNFVenda *cartao = DaNota(dados);
        if (!cartao || !cartao->Presencial() || !cartao->TravaPagamentosCartao(false))
            return QString();
        return sale_save::MensagemPagamentoTEFRealizado(sale_save::TContextoGravacaoNFVenda().legendaIndPres);
    };
    // Whether the sale is in person is read from the window's presence selector.
    f.faturamento().indicadorPresenca = [&j] {
        return j.destinatario && j.destinatario->dbcbxIND_PRES ? j.destinatario->dbcbxIND_PRES->currentText()
                                                               : QString();
    };
    f.faturamento().pagamentosCartaoTravados = [&dados = j.dados] {
        TCartaoJanelaNFVenda *cartao = DaNota(dados);
        return cartao && cartao->TravaPagamentosCartao(false);
    };
    Janelas()[&j.dados] = this;
}

TCartaoJanelaNFVenda::~TCartaoJanelaNFVenda()
{
    auto &janelas = Janelas();
    const auto it = janelas.find(&janela.dados);
    if (it != janelas.end() && it->second == this)
        janelas.erase(it);
}

TCartaoJanelaNFVenda *TCartaoJanelaNFVenda::DaNota(const TDadosNFVenda &dados)
{
    const auto it = Janelas().find(&dados);
    return it == Janelas().end() ? nullptr : it->second;
}

void InstalaCartaoNFVenda()
{
    sale_save::TEtapasAposGravacaoNFVenda etapas = sale_save::EtapasAposGravacaoNFVenda();
    etapas.pagamentoPresencial = [](const TDadosNFVenda &dados) {
        const TCartaoJanelaNFVenda *cartao = TCartaoJanelaNFVenda::DaNota(dados);
        return cartao && cartao->Presencial();
    };
    etapas.confirmaTransacoesTEF = [](const TDadosNFVenda &dados) {
        TCartaoJanelaNFVenda *cartao = TCartaoJanelaNFVenda::DaNota(dados);
        return cartao ? cartao->ConfirmaOuCancela(true) : 0;
    };
    sale_save::DefineEtapasAposGravacaoNFVenda(std::move(etapas));
    shared::tef::TProcessoTEF::DefineResolvedorVenda(
        [](const shared::tef::TTransacaoArquivoTEF &t) -> std::optional<bool> {
            if (!shared::ConexaoPrincipal)
                return std::nullopt;
            return shared::tef::VendaTEFGravada(*shared::ConexaoPrincipal, t);
        });
}

bool TCartaoJanelaNFVenda::Presencial() const
{
    return faturamento.faturamento().PagamentoPresencial(true);
}

bool TCartaoJanelaNFVenda::PassoCartao(int idNFVenda)
{
    pagamento.presencial = Presencial();
    if (!pagamento.presencial)
        return true;
    pagamento.idNFVenda = idNFVenda;
    // A Daxo terminal offers PIX only when the store has the PIX payment form.
    pagamento.bFormaPIX_Ativa = IdFormaPIX(faturamento.faturamento()) > 0;
    pagamento.sArqIni = shared::ArquivoIniLocal;
    // The typed POS option only in the installation's diagnostic mode.
    pagamento.mostraPOSManual =
        shared::LeConfiguracaoInstalacao(QStringLiteral("CONFIG"), QStringLiteral("MODO_DIAGNOSTICO"))
            .trimmed()
            .toUpper() == QLatin1String("S");
    auto &pag = janela.dados.cdsPagamentos;
    auto &cab = janela.dados.CDSNFVENDA;
    const bool multiplas = pag.active() && pag.recordCount() > 1;
    if (!multiplas) {
        // One payment form: a card form takes the billed amount once.
        if (Inteiro(cab, "ID_FMAPGTO") != 4 || !Pendente(pagamento.FDadosTEF, 1))
            return true;
        if (!pagamento.ProcessaPagamentoCartao(1, 1, faturamento.faturamento().TotalFatura()))
            return false;
        if (pagamento.FDadosTEF.empty())
            return true; // a solution that stores nothing
        FormaEPlanoDaTransacao(pagamento.FDadosTEF[0]);
        if (!pag.active())
            pag.open();
        if (pag.recordCount() == 0) {
            pag.append();
            pag.post();
        }
        pag.first();
        sale_card::AplicaDadosTEFPagamento(pag, pagamento.FDadosTEF[0]);
        AplicaNasContas(janela.dados.CDSCONTA_RECEBER, pagamento.FDadosTEF[0], 0);
        TravaPagamentosCartao(true);
        return true;
    }
    // Several forms: each card or PIX payment not taken yet, in order.
    std::vector<int> linhas;
    for (int i = 1; i <= pag.recordCount(); ++i) {
        pag.setRecNo(i);
        const int fma = Inteiro(pag, "ID_FMANFCE");
        if (fma == 0 || fma == 3 || fma == 4 ||
            (Texto(pag, "DESC_FORMAPAGAMENTO") == QStringLiteral("Pagamento Instantâneo (PIX)") &&
             !Texto(pag, "TRANSACAO_CONFIRMADA").isEmpty()))
            linhas.push_back(i);
    }
    const int total = int(linhas.size());
    for (int j = 1; j <= total; ++j) {
        if (!Pendente(pagamento.FDadosTEF, j))
            continue;
        pag.setRecNo(linhas[size_t(j - 1)]);
        if (!pagamento.ProcessaPagamentoCartao(j, total, pag.fieldByName(QStringLiteral("VLR_PAGTO")).asCurrency()))
            return false;
        if (int(pagamento.FDadosTEF.size()) < j)
            continue; // a solution that stores nothing
        PagamentoDaTransacao(linhas[size_t(j - 1)], pagamento.FDadosTEF[size_t(j - 1)]);
    }
    TravaPagamentosCartao(true);
    return true;
}

void TCartaoJanelaNFVenda::FormaEPlanoDaTransacao(sale_card::TDadosTEF &d)
{
    auto &fat = faturamento.faturamento();
    auto &cab = janela.dados.CDSNFVENDA;
    auto &planos = fat.cdsParcelamento;
    const bool pix = d.Operacao == QLatin1String("PIX");
    bool trocou = false;
    if (pix) {
        // Paid with PIX at the terminal: the invoice's payment form follows.
        shared::MostraMensagem(sale_card::MensagemTrocaFormaPIX(d), shared::MessageKind::Information);
        const int idForma = IdFormaPIX(fat);
        if (idForma > 0) {
            if (idForma != Inteiro(cab, "ID_FMAPGTO")) {
                fat.SelecionaFormaPagamento(idForma);
                trocou = true;
            }
        }
    }
    if (d.ID_Parcela < 1 && planos.active()) {
        // The chosen plan (after a change of form: the first of the new form's), or the plan the
        // transaction's operation and instalments fall in.
        if (trocou || !planos.locate(QStringLiteral("ID_PARCELA"), Inteiro(cab, "ID_PARCELA")))
            planos.first();
        d.ID_Parcela = planos.eof() ? 0 : Inteiro(planos, "ID_PARCELA");
        if (!pix)
            d.ID_Parcela = sale_card::ParcelamentoDoTEF(d, planos);
    }
    // A different plan gives the invoice its instalments again.
    if (d.ID_Parcela > 0 && (trocou || d.ID_Parcela != Inteiro(cab, "ID_PARCELA")))
        fat.SelecionaParcelamento(d.ID_Parcela);
    faturamento.Atualiza();
}

void TCartaoJanelaNFVenda::PagamentoDaTransacao(int linha, sale_card::TDadosTEF &d)
{
    auto &fat = faturamento.faturamento();
    auto &pag = janela.dados.cdsPagamentos;
    auto &receber = fat.cdsReceberTotal;
    // The payments dialog without a window, as "Formas de pagamento" opens it, on this payment.
    payments::TFormaPagamentoNFe formas(janela.conexao());
    fat.MostraDialogoFormasPagamento(formas, false);
    formas.FormShow();
    pag.setRecNo(linha);
    const bool pix = d.Operacao == QLatin1String("PIX");
    QString forma = QStringLiteral("Cartão");
    pag.edit();
    if (!pix) {
        pag.fieldByName(QStringLiteral("ID_FMANFCE")).setAsInteger(d.Operacao == QStringLiteral("Crédito") ? 3 : 4);
    } else {
        shared::MostraMensagem(sale_card::MensagemTrocaFormaPIX(d), shared::MessageKind::Information);
        if (formas.qryPag.active() && formas.qryPag.locate(QStringLiteral("ID_NFCE"), QStringLiteral("17"))) {
            forma = Texto(formas.qryPag, "DESCRICAO");
            pag.fieldByName(QStringLiteral("DESC_FORMAPAGAMENTO")).setAsString(forma);
            pag.fieldByName(QStringLiteral("ID_FMANFCE")).setAsInteger(Inteiro(formas.qryPag, "ID_FMANFCE"));
            for (const char *campo : {"ID_NFCE", "MEIO_PAGTO"})
                pag.fieldByName(QLatin1String(campo)).setAsString(QStringLiteral("17"));
        }
    }
    pag.post();
    sale_card::AplicaDadosTEFPagamento(pag, d);

    // Its receivables again, by the transaction's plan of the form.
    const int numPag = Inteiro(pag, "ID_NUMPAG");
    receber.setFiltered(false);
    for (receber.first(); !receber.eof();) {
        if (Inteiro(receber, "ID_NUMPAG") == numPag)
            receber.deleteRecord();
        else
            receber.next();
    }
    formas.SelecionaItem(forma);
    payments::TParcelamentoNFE parcelamento(formas);
    parcelamento.FormShow();
    if (!pix)
        parcelamento.SelecionaOperacao(d.Operacao);
    auto &planos = formas.sqlParcelas;
    if (d.ID_Parcela < 1 && !pix)
        d.ID_Parcela = sale_card::ParcelamentoDoTEF(d, planos);
    if (planos.active() && !planos.isEmpty()) {
        if (d.ID_Parcela < 1 || !planos.locate(QStringLiteral("ID_PARCELA"), d.ID_Parcela))
            planos.first();
        parcelamento.SelecionaPlano(Texto(planos, "DESCRICAO"));
    }
    pag.setRecNo(linha);
    formas.btnAdicionarClick();
    receber.setFiltered(false);
    AplicaNasContas(receber, d, numPag);
}

void TCartaoJanelaNFVenda::InstalaNaGravacao(sale_save::TContextoGravacaoNFVenda &contexto)
{
    // What the checks before the save read of the payments taken at the terminal.
    contexto.tefIntegrado = faturamento.faturamento().config.FNFe_TEFIntegrado;
    contexto.tefPresencial = Presencial();
    contexto.pagamentosTEFTravados =
        sale_card::TravaPagamentosCartao(contexto.tefPresencial, pagamento.FDadosTEF, true, janela.Tag)
            .resultado;
    contexto.numAutPrimeiroTEF =
        pagamento.FDadosTEF.empty() ? QString() : pagamento.FDadosTEF.front().Num_Aut;
    contexto.pagamentosCartao = [this](int idNFVenda) { return PassoCartao(idNFVenda); };
    contexto.cancelaTransacoesCartao = [this] {
        ConfirmaOuCancela(false);
        // The transactions are gone: the invoice is taken again at the next press.
        pagamento.FDadosTEF.clear();
    };
}

int TCartaoJanelaNFVenda::ConfirmaOuCancela(bool confirmar)
{
    shared::tef::TProcessoTEF tef;
    tef.DefineConexao(&janela.conexao());
    tef.Imprime_Vinculado = false;
    if (pagamento.preparaTEF)
        pagamento.preparaTEF(tef);
    bool enviadas = false;
    const int n = sale_card::CriaDatasetPagamentosTEF(pagamento.FDadosTEF, confirmar, tef,
                                                      pagamento.sArqIni.isEmpty() ? shared::ArquivoIniLocal
                                                                                  : pagamento.sArqIni,
                                                      &enviadas);
    if (confirmar && enviadas)
        for (auto &d : pagamento.FDadosTEF)
            if (d.Forma_Envio == 1 && d.TEF_Confirmado == QLatin1String("P"))
                d.TEF_Confirmado = QStringLiteral("S");
    return enviadas ? n : 0;
}

void TCartaoJanelaNFVenda::CarregaTransacoesTEF()
{
    pagamento.presencial = Presencial();
    auto &pag = janela.dados.cdsPagamentos;
    if (!pag.active())
        return;
    pagamento.FDadosTEF = sale_card::CarregaTransacoesTEF(pag, pagamento.presencial);
    if (pagamento.presencial)
        TravaPagamentosCartao(true);
}

bool TCartaoJanelaNFVenda::TravaPagamentosCartao(bool somenteGravada)
{
    const sale_card::TTravaPagamentos t =
        sale_card::TravaPagamentosCartao(Presencial(), pagamento.FDadosTEF, somenteGravada, janela.Tag);
    if (t.travar) {
        faturamento.dblFormaPagtoSis->setEnabled(false);
        faturamento.dblParcelamento->setEnabled(false);
        faturamento.faturamento().nsuCartaoTravado = true;
        if (janela.destinatario->dbcbxIND_PRES)
            janela.destinatario->dbcbxIND_PRES->setEnabled(false);
    }
    return t.resultado;
}

} // namespace tavil::backoffice::sale
