/*
 * Decides how a sales invoice is paid and turns that choice into receivables. Abre loads the lists
 * and restores the form and plan held by the header; choosing a form then narrows the plans, and
 * choosing a plan rebuilds the instalments in CDSCONTA_RECEBER through dblParcelamentoChange.
 * Forms whose UTILIZACAO is "M" take another path: InformaFormasPagamento runs a dialog that fills
 * cdsPagamentos and cdsReceberTotal, and the latter is copied into the receivables. The invoice
 * data set and its state are shared by both paths, while formaSelecionada and planoSelecionado
 * hold the current choice, with -1 meaning none.
 */
#include "backoffice/documents/sale/billing/faturamento_nfvenda_apoio.h"
#include "shared/routines/finance/finance_common.h"

namespace tavil::backoffice::payments {

// The yes/no parameters are true for exactly "S" after trimming, so a blank or any other text
// reads as false. sNFeVersao and hoje are not parameters read here: Abre takes the first from the
// invoice state and the constructor sets the second.
void TConfigFaturamento::Le(platform::db::Connection &c)
{
    auto p = [&c](const char *nome) { return shared::LeParametro(c, QString::fromLatin1(nome)).trimmed(); };
    bVenctoMesmoDia = p("VCTO_MESMO_DIA") == QLatin1String("S");
    sVenctoParcela = p("VCTO_DIA_UTIL");
    FNFe_Substrair_ICMS_Deson = p("NFE_SUBTRAIR_ICMS_DESON");
    FNFe_TEFIntegrado = p("NFE_TEF_INTEGRADO") == QLatin1String("S");
    FMulti_Empresa_Limite = p("MULTI_EMPRESA_LIMITE");
    sugerirCreditoCliente = p("SUGERIR_CREDITO_NFE") == QLatin1String("S");
    senhaGerenteNFV = SenhaGerenteNasParcelas(c);
}

// Everything is reset first, so nothing of a previously read client survives. An id of 0 or less,
// or one that is not found, leaves aberto as the reset set it, and regras() then uses the client's
// best due day only if aberto is true.
void TClienteFaturamento::Le(platform::db::Connection &c, int idCliente)
{
    *this = TClienteFaturamento();
    if (idCliente <= 0)
        return;
    ClientDataSet d;
    shared::CarregaDataSet(
        c, d,
        QStringLiteral("select C.ID_CLIENTE, C.NOME, C.DT_MELHOR_VENCTO, C.PERFIL_DE_RISCO, "
                       "C.ID_CASHBACK, coalesce(PF.CPF, PJ.CNPJ) as CPF_CNPJ from TB_CLIENTE C "
                       "left join TB_CLI_PF PF on PF.ID_CLIENTE = C.ID_CLIENTE left join "
                       "TB_CLI_PJ PJ on PJ.ID_CLIENTE = C.ID_CLIENTE where C.ID_CLIENTE = ?"),
        {idCliente});
    if (d.isEmpty())
        return;
    aberto = true;
    ID_CLIENTE = idCliente;
    NOME = txt(d, QStringLiteral("NOME"));
    CPF_CNPJ = txt(d, QStringLiteral("CPF_CNPJ"));
    DT_MELHOR_VENCTO = num(d, QStringLiteral("DT_MELHOR_VENCTO"));
    PERFIL_DE_RISCO = txt(d, QStringLiteral("PERFIL_DE_RISCO"));
    ID_CASHBACK = num(d, QStringLiteral("ID_CASHBACK"));
}

TFaturamentoNFVenda::TFaturamentoNFVenda(sale::TDadosNFVenda &d, platform::db::Connection &c)
    : dados(d), m_conexao(c)
{
    DefineCamposReceber(cdsReceberTotal);
    config.hoje = QDate::currentDate();
}

// The order matters. The layout version comes first because AbreFormasPagamento builds its
// statement from it, and the loaded form id is noted before SelecionaFormaPagamento, which
// compares against it to decide whether the recorded plan and instalments must go.
void TFaturamentoNFVenda::Abre()
{
    // the NF-e layout the invoice is made in (NFE-VERSAO, read by the opening)
    if (!dados.estado.sNFeVersao.trimmed().isEmpty())
        config.sNFeVersao = dados.estado.sNFeVersao.trimmed();
    AbreFormasPagamento(true);
    CarregaParcelamentos(m_conexao, cdsParcelamento);
    CarregaPlanoContas(m_conexao, CDSPLANO_CONTAS);
    shared::CarregaDataSet(
        m_conexao, CDSCONTA_PORTADOR,
        QStringLiteral("select ID_PORTADOR, DESCRICAO from TB_CONTA_PORTADOR order by DESCRICAO"), {});
    // Created only when inactive, so receivables already loaded for the invoice are kept.
    if (!dados.CDSCONTA_RECEBER.active())
        dados.CDSCONTA_RECEBER.createDataSet();
    ClientDataSet &cab = dados.CDSNFVENDA;
    formaSelecionada =
        num(cab, QStringLiteral("ID_FMAPGTO")) > 0 ? num(cab, QStringLiteral("ID_FMAPGTO")) : -1;
    idFormaCarregada = num(cab, QStringLiteral("ID_FMAPGTO"));
    idClienteCarregado = num(cab, QStringLiteral("ID_CLIENTE"));
    SelecionaFormaPagamento(formaSelecionada);
    // Restored after the form is selected, since that selection resets the plan to -1. With form 5
    // and plan 12 in the header, planoSelecionado goes to -1 and then to 12.
    if (num(cab, QStringLiteral("ID_PARCELA")) > 0)
        planoSelecionado = num(cab, QStringLiteral("ID_PARCELA"));
}

// The bound value is added under the same flag that is given to sqlFormas, so the parameter list
// and the statement must change together.
void TFaturamentoNFVenda::AbreFormasPagamento(bool esconder)
{
    escondeCreditoLoja = esconder;
    QVariantList v;
    if (esconder)
        v << QStringLiteral("Crédito Loja");
    shared::CarregaDataSet(m_conexao, cdsFormasPgto,
                           sqlFormas(esconder, config.sNFeVersao == QLatin1String("4.00")), v);
}

// An id that is not in the loaded list gives an empty text, so comparing the result with "M" is
// simply false for "no form" or for a form the list leaves out.
QString TFaturamentoNFVenda::utilizacaoForma(int id) const
{
    const QVariant v = cdsFormasPgto.lookup(QStringLiteral("ID_FMAPGTO"), {QString::number(id)},
                                            QStringLiteral("UTILIZACAO"));
    return v.isValid() ? v.toString() : QString();
}

QString TFaturamentoNFVenda::descricaoForma(int id) const
{
    const QVariant v = cdsFormasPgto.lookup(QStringLiteral("ID_FMAPGTO"), {QString::number(id)},
                                            QStringLiteral("DESCRICAO"));
    return v.isValid() ? v.toString() : QString();
}

// The selected plan may be hidden by the filter on the payment form, so the filter is lifted for
// the search and put back as it was. The cursor of cdsParcelamento is not restored, hence the
// const_cast. Without a selected or found plan the result is a default TPlanoParcelas.
shared::TPlanoParcelas TFaturamentoNFVenda::planoAtual() const
{
    ClientDataSet &p = const_cast<ClientDataSet &>(cdsParcelamento);
    const bool filtrado = p.filtered();
    p.setFiltered(false);
    shared::TPlanoParcelas plano;
    if (planoSelecionado > 0 && p.locate(QStringLiteral("ID_PARCELA"), planoSelecionado))
        plano = PlanoDaLinha(p);
    p.setFiltered(filtrado);
    return plano;
}

shared::TRegrasVencimento TFaturamentoNFVenda::regras() const
{
    shared::TRegrasVencimento r;
    r.bVenctoMesmoDia = config.bVenctoMesmoDia;
    r.sVenctoParcela = config.sVenctoParcela;
    // Zero is passed when no client was read, so a value left in the field is not mistaken for a
    // preferred day.
    r.diaMelhorVencto = cliente.aberto ? cliente.DT_MELHOR_VENCTO : 0;
    r.melhorDiaAposEntrada = true;
    r.hoje = config.hoje;
    return r;
}

// Writes the form to the header when it differs, then filters the plans and resets the selected
// one. Callers that want a particular plan must set it after this call.
void TFaturamentoNFVenda::SelecionaFormaPagamento(int id)
{
    ClientDataSet &cab = dados.CDSNFVENDA;
    const int anterior = formaSelecionada;
    formaSelecionada = id;
    if (id > 0 && num(cab, QStringLiteral("ID_FMAPGTO")) != id) {
        editaCabecalho(cab);
        // The comparison is with the form the invoice was opened with. On a recorded invoice
        // opened with form 2, changing to 5 clears plan and instalments; going back from 5 to 2
        // writes the form without clearing again.
        poe(cab, QStringLiteral("ID_FMAPGTO"), id);
        // A recorded invoice whose payment form changed loses its plan and its instalments.
        if (dados.estado.Tag == 1 && id != idFormaCarregada) {
            poe(cab, QStringLiteral("ID_PARCELA"), QVariant());
            esvazia(dados.CDSCONTA_RECEBER);
        }
    }
    // Before the plans are loaded there is nothing to filter, and planoSelecionado keeps its
    // value.
    if (!cdsParcelamento.active())
        return;
    // The old plan survives only when form 8 is chosen over form 8 and the plan is still found
    // under the new filter. Going from 8 to 8 can keep plan 12, while going from 3 to 8 leaves -1.
    const int lembrado = planoSelecionado;
    planoSelecionado = -1;
    // Ids of 0 or less are folded into -1, so "no form" does not match plans whose form id reads
    // as 0.
    const int filtro = id > 0 ? id : -1;
    cdsParcelamento.setFilter([filtro](const platform::dataset::RecordView &r) {
        return r.value(QStringLiteral("ID_FMAPGTO")).toInt() == filtro;
    });
    cdsParcelamento.setFiltered(true);
    if (id == 1) {
        planoSelecionado = 1;
        // The plan is written only if the header is already being edited, so merely selecting form
        // 1 does not open an edit on an untouched invoice.
        if (cab.state() != DataSetState::Browse)
            poe(cab, QStringLiteral("ID_PARCELA"), 1);
    } else if (lembrado > 0 && id == 8 && anterior == 8 &&
               cdsParcelamento.locate(QStringLiteral("ID_PARCELA"), lembrado)) {
        planoSelecionado = lembrado;
    }
}

// Runs when the form selector is left. It fills in a missing plan for an "M" form under layout
// 4.00, or tells the user when the chosen form has no plan, and then settles which account the
// invoice is posted to.
void TFaturamentoNFVenda::dblFormaPagtoSisExit()
{
    // An existing plan is respected; only a missing one is replaced by the first in description
    // order. The header is not touched here, unlike in SugereParcelamento.
    if (config.sNFeVersao == QLatin1String("4.00") &&
        utilizacaoForma(formaSelecionada) == QLatin1String("M") && planoSelecionado <= 0) {
        platform::db::Query q(
            m_conexao, QStringLiteral("select first 1 ID_PARCELA from TB_PARCELAMENTO where ID_FMAPGTO = :F "
                                      "order by DESCRICAO"));
        q.param(QStringLiteral("F")).setInteger(formaSelecionada);
        q.open();
        if (!q.eof())
            planoSelecionado = q.field(0).asInteger();
    } else if (cdsParcelamento.isEmpty() && formaSelecionada > 0) {
        shared::ExibeMensagem(
            QStringLiteral("Acesse o menu Cadastros / Parcelamento e cadastre um parcelamento "
                           "para essa forma de pagamento"),
            MessageKind::Information);
    }
    // Form 1 carries no account: the selector is disabled and the account zeroed. The zero also
    // matters later, because changing to another form sees it and looks up a replacement.
    planoContasHabilitado = formaSelecionada != 1;
    if (!planoContasHabilitado) {
        dados.estado.dblPlanoContas = 0;
        return;
    }
    // Any other form posts to the nature's account. A nature without one leaves the account the invoice
    // holds (the sales account a new invoice starts with, which the selector's list does not offer), and
    // gives that sales account back when payment form 1 had emptied it.
    if (const int conta = PlanoContasNatureza(); conta > 0)
        dados.estado.dblPlanoContas = conta;
    else if (dados.estado.dblPlanoContas <= 0)
        dados.estado.dblPlanoContas =
            shared::financeiro::ContaDoParametro(m_conexao, QStringLiteral("CTA_VENDA_MERC"));
}

// Returns 0 when the header has no nature, the nature does not exist or its account is null, so
// callers test for a value above 0 before falling back to a parameter.
int TFaturamentoNFVenda::PlanoContasNatureza() const
{
    const int natureza = num(dados.CDSNFVENDA, QStringLiteral("ID_NATOPE"));
    if (natureza <= 0)
        return 0;
    platform::db::Query q(m_conexao,
                          QStringLiteral("select ID_PLANOCTA from TB_NAT_OPERACAO where ID_NATOPE = :N"));
    q.param(QStringLiteral("N")).setInteger(natureza);
    q.open();
    return q.eof() || q.field(0).isNull() ? 0 : int(q.field(0).asInteger());
}

void TFaturamentoNFVenda::dblPlanoContasExit(int idCtaPla)
{
    dados.estado.dblPlanoContas = idCtaPla;
    // The chosen account is also remembered in iCtaPlaConjugada when the invoice has a services
    // total and the account is not the one configured for services.
    if (moeda(dados.CDSNFVENDA, QStringLiteral("VLR_TOTSERV")) > Currency() &&
        idCtaPla != shared::financeiro::ContaDoParametro(m_conexao, QStringLiteral("CTA_VENDA_SERV")))
        dados.estado.iCtaPlaConjugada = idCtaPla;
}

// Applies to "M" forms under layout 4.00 and takes the first plan by description. Without such a
// plan the current selection and all payment data stay as they are.
void TFaturamentoNFVenda::SugereParcelamento()
{
    if (config.sNFeVersao != QLatin1String("4.00") || utilizacaoForma(formaSelecionada) != QLatin1String("M"))
        return;
    platform::db::Query q(
        m_conexao,
        QStringLiteral(
            "select first 1 ID_PARCELA from TB_PARCELAMENTO where ID_FMAPGTO = :F order by DESCRICAO"));
    q.param(QStringLiteral("F")).setInteger(formaSelecionada);
    q.open();
    if (q.eof())
        return;
    const int id = q.field(0).asInteger();
    ClientDataSet &cab = dados.CDSNFVENDA;
    // Payments and receivables belong to the plan they were made with, so a different plan
    // discards them. With plan 7 in the header and 7 suggested, they are kept; with 9 suggested,
    // all three data sets are emptied.
    if (id != num(cab, QStringLiteral("ID_PARCELA"))) {
        esvazia(dados.cdsPagamentos);
        // The filter comes off first so that emptying does not depend on which rows it lets
        // through.
        cdsReceberTotal.setFiltered(false);
        esvazia(cdsReceberTotal);
        esvazia(dados.CDSCONTA_RECEBER);
    }
    planoSelecionado = id;
    if (cab.state() != DataSetState::Browse)
        poe(cab, QStringLiteral("ID_PARCELA"), id);
}

// planoSelecionado is set before the change handler runs, because the handler gets its plan from
// planoAtual(). The header takes the new plan even when the handler then returns early.
void TFaturamentoNFVenda::SelecionaParcelamento(int idParcela)
{
    planoSelecionado = idParcela;
    ClientDataSet &cab = dados.CDSNFVENDA;
    editaCabecalho(cab);
    poe(cab, QStringLiteral("ID_PARCELA"), idParcela);
    dblParcelamentoChange();
}

// Offers a default for a nature whose text contains "VISTA", in any case. It needs a positive
// total, form 2 in the loaded list and no form chosen yet, so entering the panel again does not
// override a choice.
void TFaturamentoNFVenda::PanelFaturaEnter(const QString &natOperacao)
{
    ClientDataSet &cab = dados.CDSNFVENDA;
    if (moeda(cab, QStringLiteral("VLR_TOTAL")) > Currency() &&
        natOperacao.toUpper().contains(QLatin1String("VISTA")) && formaSelecionada <= 0 &&
        !descricaoForma(2).isEmpty()) {
        editaCabecalho(cab);
        if (config.sNFeVersao != QLatin1String("4.00")) {
            SelecionaFormaPagamento(2);
        } else {
            SelecionaFormaPagamento(1);
            poe(cab, QStringLiteral("ID_PARCELA"), 1);
        }
        cdsParcelamento.setFiltered(false);
        if (cdsParcelamento.locate(QStringLiteral("ID_FMAPGTO"), 2)) {
            planoSelecionado = num(cdsParcelamento, QStringLiteral("ID_PARCELA"));
            poe(cab, QStringLiteral("ID_PARCELA"), planoSelecionado);
        }
        cdsParcelamento.setFiltered(true);
    }
}

// With VLR_TOTAL 1050.00 and 50.00 of interest already included, the result is 1000.00; if the
// parameter is "S" and icmsDesonerado sums 30.00, it is 970.00. The value is not rounded here, so
// the payment dialog rounds it to two places itself.
Currency TFaturamentoNFVenda::TotalFatura() const
{
    // The interest an earlier press of "&Finalizar" added is not billed again.
    Currency total = moeda(dados.CDSNFVENDA, QStringLiteral("VLR_TOTAL")) - dados.estado.jurosNoTotal;
    if (config.FNFe_Substrair_ICMS_Deson == QLatin1String("S"))
        total -= dados.estado.somasImpostos.icmsDesonerado;
    return total;
}

// Works on cVLR_Fatura as it stands, so the caller has to assign it from TotalFatura() beforehand.
void TFaturamentoNFVenda::AcertaCentavoTotal()
{
    cVLR_Fatura =
        shared::AcertaCentavoTotal(moeda(dados.CDSNFVENDA, QStringLiteral("VLR_TOTAL")), cVLR_Fatura);
}

// Also creates the data set if needed, so callers can append rows straight afterwards.
void TFaturamentoNFVenda::LimpaContasReceber()
{
    ClientDataSet &r = dados.CDSCONTA_RECEBER;
    if (!r.active())
        r.createDataSet();
    esvazia(r);
}

// Rebuilds the instalments from the selected plan and replaces whatever the receivables held. It
// does nothing while fatura_ativa is false or no plan is selected, which lets the selection be set
// up without generating rows.
void TFaturamentoNFVenda::dblParcelamentoChange()
{
    // the instalments of a card taken in person stay as the card paid them
    if (pagamentosCartaoTravados && pagamentosCartaoTravados())
        return;
    if (!fatura_ativa || planoSelecionado <= 0)
        return;
    ClientDataSet &cab = dados.CDSNFVENDA;
    ClientDataSet &receber = dados.CDSCONTA_RECEBER;
    const shared::TPlanoParcelas plano = planoAtual();
    // Locked before anything else, so the early return for an impossible division leaves an empty
    // grid that cannot be edited.
    gradeHabilitada = false;
    LimpaContasReceber();
    if (plano.ID_PARCELA == 1 && config.sNFeVersao == QLatin1String("4.00"))
        esvazia(dados.cdsPagamentos);
    // Plan 1 generates no receivables, and "M" plans get theirs from the payment dialog, so both
    // skip the generation and end with the list empty.
    if (plano.ID_PARCELA != 1 && plano.UTILIZACAO != QLatin1String("M")) {
        if (!shared::DivisaoPossivel(plano.N_PARCELAS, moeda(cab, QStringLiteral("VLR_TOTAL")))) {
            MostraMensagem(shared::kMsgDivisaoImpossivel, MessageKind::Warning);
            return;
        }
        cVLR_Fatura = TotalFatura();
        AcertaCentavoTotal();
        // Comes after the cent adjustment so that, with the agreement discount on, the header
        // total is what gets divided.
        if (config.bAdere_desconto_Convenio && moeda(cab, QStringLiteral("VLR_TOTAL")) != cVLR_Fatura)
            cVLR_Fatura = moeda(cab, QStringLiteral("VLR_TOTAL"));
        const QDate emissao = cab.fieldByName(QStringLiteral("DT_EMISSAO")).asDate();
        // Form 4 is handled as a card. The same id is tested in AlteraParcela, RecalculaParcelas
        // and EspalhaParcelas, so the four places must agree.
        const bool cartao = num(cab, QStringLiteral("ID_FMAPGTO")) == 4;
        const shared::TGeracaoParcelas g =
            shared::GeraParcelas(plano, emissao, cVLR_Fatura, cartao, regras());
        shared::TDestinoParcelas destino;
        destino.emissao = emissao;
        destino.idPessoa = num(cab, QStringLiteral("ID_CLIENTE"));
        destino.numeroDocumento = num(cab, QStringLiteral("NF_NUMERO"));
        // The reference is built from number, model, series and the "NFVENDA" tag, so the number
        // must already be in the header when the instalments are generated.
        destino.referenciaBase = shared::MontaDocumentoConta(
            num(cab, QStringLiteral("NF_NUMERO")), txt(cab, QStringLiteral("NF_MODELO")),
            txt(cab, QStringLiteral("NF_SERIE")), QStringLiteral("NFVENDA"));
        shared::GravaParcelas(receber, g.parcelas, plano, destino);
        // The key of a new receivable stays 0 until the save.
        for (receber.first(); !receber.eof(); receber.next()) {
            receber.edit();
            poe(receber, QStringLiteral("ID_CTAREC"), 0);
            receber.post();
        }
        receber.first();
        // A bill of zero is recorded in the header as form 1 with plan 1, the same pair
        // EspalhaParcelas writes.
        if (cVLR_Fatura.isZero()) {
            editaCabecalho(cab);
            poe(cab, QStringLiteral("ID_FMAPGTO"), 1);
            poe(cab, QStringLiteral("ID_PARCELA"), 1);
        }
    }
    const QString forma = descricaoForma(formaSelecionada);
    // The grid stays locked in one case: a plan with fewer than one instalment whose form is
    // neither instantaneous nor "Crédito Loja". A plan with 3 instalments unlocks it whatever the
    // form, and one with 0 unlocks it for store credit.
    if (!(plano.N_PARCELAS < 1 && !shared::FormaPagamentoInstantanea(forma) &&
          forma != QStringLiteral("Crédito Loja")))
        gradeHabilitada = true;
    if (atualizaTela)
        atualizaTela();
}

// Redistributes the bill over the existing instalments without creating any. With aPartirDaAtual,
// as used after one instalment is edited, the cent adjustment of the total is skipped.
void TFaturamentoNFVenda::RecalculaParcelas(bool aPartirDaAtual)
{
    ClientDataSet &receber = dados.CDSCONTA_RECEBER;
    if (receber.isEmpty())
        return;
    cVLR_Fatura = TotalFatura();
    if (!aPartirDaAtual)
        AcertaCentavoTotal();
    // The current row's value can be held only if a later row exists to absorb the difference. Of
    // 3 instalments, an edit on row 2 gives true and an edit on row 3 gives false.
    const bool manter = aPartirDaAtual && receber.recNo() < receber.recordCount();
    shared::AtualizaParcelas(receber, QStringLiteral("VLR_CTAREC"), manter,
                             num(dados.CDSNFVENDA, QStringLiteral("ID_FMAPGTO")) != 4,
                             planoAtual().PERCENT_JUROS, cVLR_Fatura);
}

// Brings the instalments in line with a changed total. The zero-total fallback in the header comes
// before the checks, so it also applies to "M" forms and locked cards, whose instalments are then
// left alone.
void TFaturamentoNFVenda::EspalhaParcelas()
{
    ClientDataSet &cab = dados.CDSNFVENDA;
    cVLR_Fatura = TotalFatura();
    if (cVLR_Fatura.isZero()) {
        editaCabecalho(cab);
        poe(cab, QStringLiteral("ID_FMAPGTO"), 1);
        poe(cab, QStringLiteral("ID_PARCELA"), 1);
    }
    if (utilizacaoForma(formaSelecionada) == QLatin1String("M") ||
        (pagamentosCartaoTravados && pagamentosCartaoTravados()))
        return;
    ClientDataSet &receber = dados.CDSCONTA_RECEBER;
    if (!receber.active() || receber.isEmpty())
        return;
    // A row still being edited is settled before AtualizaParcelas works through the data set.
    receber.checkBrowseMode();
    shared::AtualizaParcelas(receber, QStringLiteral("VLR_CTAREC"), false,
                             num(cab, QStringLiteral("ID_FMAPGTO")) != 4, planoAtual().PERCENT_JUROS,
                             cVLR_Fatura);
}

// Accepts values above zero, so negatives are refused as well. Typing 0.00 over 150.00 shows the
// message, puts 150.00 back, posts the row and returns false; the caller must therefore have kept
// the previous value.
bool TFaturamentoNFVenda::ValidaValorParcela(Currency anterior)
{
    ClientDataSet &r = dados.CDSCONTA_RECEBER;
    if (moeda(r, QStringLiteral("VLR_CTAREC")) > Currency())
        return true;
    MostraMensagem(QStringLiteral("Não é permitido valor zerado para a parcela"), MessageKind::Information);
    if (r.state() == DataSetState::Browse)
        r.edit();
    poeMoeda(r, QStringLiteral("VLR_CTAREC"), anterior);
    r.post();
    return false;
}

bool TFaturamentoNFVenda::AlteraParcela(const QString &campo, const QString &texto)
{
    // The supervisor's password guards the amount alone, and only while the grid is enabled and
    // the configuration asks for it. An unset senhaSupervisor callback counts as a refusal, not as
    // permission.
    if (campo.compare(QLatin1String("VLR_CTAREC"), Qt::CaseInsensitive) == 0 && gradeHabilitada &&
        config.senhaGerenteNFV && !(senhaSupervisor && senhaSupervisor())) {
        if (foca)
            foca(QStringLiteral("dblParcelamento"));
        return false;
    }
    TEdicaoParcelas e;
    e.plano = planoAtual();
    e.regras = regras();
    e.cartao = formaSelecionada == 4;
    e.recusaZero = true;
    // Passing true makes the redistribution start from the edited row instead of covering the
    // whole bill.
    e.recalculaSeguintes = [this] { RecalculaParcelas(true); };
    // The qualification is needed: an unqualified AlteraParcela would find this member function
    // rather than the namespace's function.
    return payments::AlteraParcela(dados.CDSCONTA_RECEBER, campo, texto, e);
}

// An id of 0 or less, or one missing from the list, is passed on as 0 with an empty name. The
// description is read from the row locate stopped at, so the search must come first.
void TFaturamentoNFVenda::AlteraPortador(int idPortador)
{
    const bool achou = idPortador > 0 && CDSCONTA_PORTADOR.locate(QStringLiteral("ID_PORTADOR"), idPortador);
    payments::AlteraPortador(dados.CDSCONTA_RECEBER, achou ? idPortador : 0,
                             achou ? txt(CDSCONTA_PORTADOR, QStringLiteral("DESCRICAO")) : QString());
}

// Replaces the contents of destino with the invoice's recorded receivables. It serves both the
// invoice's own data set and the payment dialog's, which need not have the same fields.
void TFaturamentoNFVenda::CarregaContasReceberDaNota(ClientDataSet &destino)
{
    const int id = num(dados.CDSNFVENDA, QStringLiteral("ID_NFVENDA"));
    ClientDataSet lidos;
    shared::CarregaDataSet(
        m_conexao, lidos,
        QStringLiteral(
            "select R.ID_CTAREC, R.DOCUMENTO, R.HISTORICO, R.DT_EMISSAO, R.DT_VENCTO, R.VLR_CTAREC, "
            "R.TIP_CTAREC, R.ID_PORTADOR, R.ID_CLIENTE, R.INV_REFERENCIA, R.NSU_CARTAO, R.ID_CONTA, "
            "P.ID_FMANFCE, P.ID_NUMPAG, P.MEIO_PAGTO, P.VLR_PAGTO, TP.N_PARCELAS, P.ID_PARCELA, "
            "FP.DESCRICAO as DESC_FORMAPAGAMENTO, CC.VLR_DEBITO, CP.DESCRICAO "
            "from TB_CONTA_RECEBER R join TB_NFV_CTAREC L on L.ID_CTAREC = R.ID_CTAREC "
            "left join TB_NFVENDA_FMAPAGTO_NFCE P on P.ID_NUMPAG = L.ID_NUMPAG "
            "left join TB_PARCELAMENTO TP on TP.ID_PARCELA = P.ID_PARCELA "
            "left join TB_FORMA_PAGTO_NFCE FP on FP.ID_FMANFCE = P.ID_FMANFCE "
            "left join TB_CRED_CLI CC on CC.ID_CTAREC = R.ID_CTAREC "
            "left join TB_CONTA_PORTADOR CP on CP.ID_PORTADOR = R.ID_PORTADOR "
            "where L.ID_NFVENDA = ? order by R.DOCUMENTO"),
        {id});
    if (!destino.active())
        destino.createDataSet();
    destino.setFiltered(false);
    esvazia(destino);
    for (lidos.first(); !lidos.eof(); lidos.next()) {
        destino.append();
        for (int i = 0; i < lidos.fieldCount(); ++i) {
            const QString nome = lidos.field(i).fieldName();
            // Columns of the query that destino does not define are skipped, so the select can be
            // wider than the data set it fills.
            if (destino.findField(nome))
                destino.fieldByName(nome).setValue(lidos.field(i).value());
        }
        destino.post();
    }
    // Merging the log makes the loaded rows the baseline, so they do not count as new insertions.
    destino.mergeChangeLog();
    destino.first();
}

// Reloads payments and then receivables of a recorded invoice. The account at the end is revised
// only for a Prefatura invoice, and depends on the receivables just loaded.
void TFaturamentoNFVenda::CarregaPagamentosDaNota()
{
    const int id = num(dados.CDSNFVENDA, QStringLiteral("ID_NFVENDA"));
    ClientDataSet lidos;
    shared::CarregaDataSet(m_conexao, lidos,
                           QStringLiteral("select * from V_NFVENDA_PAGAMENTOS where ID_NFVENDA = ?"), {id});
    ClientDataSet &pag = dados.cdsPagamentos;
    esvazia(pag);
    for (lidos.first(); !lidos.eof(); lidos.next()) {
        pag.append();
        for (int i = 0; i < lidos.fieldCount(); ++i)
            poe(pag, lidos.field(i).fieldName(), lidos.field(i).value());
        pag.post();
    }
    pag.mergeChangeLog();
    painelPagamentos = !pag.isEmpty();
    pag.first();
    ClientDataSet &receber = dados.CDSCONTA_RECEBER;
    CarregaContasReceberDaNota(receber);
    if (!dados.estado.Prefatura)
        return;
    // An invoice converted from managerial coupons is posted to its first receivable's account; without
    // receivables, to its nature's, else to the receivables account.
    int conta = 0;
    if (!receber.isEmpty()) {
        receber.first();
        platform::db::Query q(
            m_conexao, QStringLiteral("select ID_CTAPLA_ORIGEM from TB_CONTA_RECEBER where ID_CTAREC = :ID"));
        q.param(QStringLiteral("ID")).setInteger(num(receber, QStringLiteral("ID_CTAREC")));
        q.open();
        // A null account leaves conta at 0, and the invoice then keeps the account it already has.
        if (!q.eof() && !q.field(0).isNull())
            conta = int(q.field(0).asInteger());
    } else {
        conta = PlanoContasNatureza();
        if (conta <= 0)
            conta = shared::financeiro::ContaDoParametro(m_conexao, QStringLiteral("CTA_CTAS_RECEBER"));
    }
    if (conta > 0) {
        editaCabecalho(dados.CDSNFVENDA);
        dados.estado.dblPlanoContas = conta;
    }
}

// Hands the invoice's figures to the dialog without showing it. The payment sets are given as
// pointers, so the dialog works on the invoice's own data, which InformaFormasPagamento reads
// afterwards.
void TFaturamentoNFVenda::MostraDialogoFormasPagamento(TFormaPagamentoNFe &d, bool preencher)
{
    ClientDataSet &cab = dados.CDSNFVENDA;
    d.cdsPagamentos = &dados.cdsPagamentos;
    d.cdsReceberTotal = &cdsReceberTotal;
    d.id_cliente = num(cab, QStringLiteral("ID_CLIENTE"));
    d.id_DocVenda = dados.estado.Tag == 1 ? iID_NFVenda : 0;
    // Card data may be typed in unless the sale is in person with integrated TEF.
    d.PodeLancar_DadosCartao = !PagamentoPresencial(true);
    if (cliente.aberto) {
        d.dia_MelhorVcto_Cli = cliente.DT_MELHOR_VENCTO;
        d.Perfil_Risco_Cli = cliente.PERFIL_DE_RISCO;
    }
    d.dt_Emissao = cab.fieldByName(QStringLiteral("DT_EMISSAO")).asDate();
    d.vlr_Troco = moeda(cab, QStringLiteral("VLR_TROCO"));
    d.vlr_Total = moeda(cab, QStringLiteral("VLR_TOTAL"));
    d.vlr_Fatura = TotalFatura().rounded(2);
    // An invoice with a nonzero Tag uses the interest stored in its header. Otherwise it is worked
    // out from the current payment row and the plan's percentage.
    d.vlr_JurosParc = dados.estado.Tag != 0
                          ? moeda(cab, QStringLiteral("VLR_JUROS_PARCELAMENTO")).rounded(2)
                          : shared::JurosParcelamento(moeda(dados.cdsPagamentos, QStringLiteral("VLR_PAGTO")),
                                                      planoAtual().PERCENT_JUROS);
    d.contasPlano = &CDSPLANO_CONTAS;
    if (dados.estado.dblPlanoContas > 0)
        d.idPlanoContas = dados.estado.dblPlanoContas;
    d.preencherCreditoCliente = preencher;
    d.saldoCredito = saldoCredito;
    shared::TRegrasVencimento r = regras();
    // The dialog's rules differ from those of dblParcelamentoChange in this one setting, so a copy
    // is changed and regras() stays as it is.
    r.melhorDiaAposEntrada = false;
    d.regras = r;
    // Recorded receivables are read only if the dialog has none and payments exist, so rows it
    // already holds are not overwritten.
    if (dados.estado.Tag == 1 && d.CDSCONTA_RECEBER.isEmpty() && !dados.cdsPagamentos.isEmpty())
        CarregaContasReceberDaNota(d.CDSCONTA_RECEBER);
}

// Runs the checks, shows the dialog and carries its outcome into the invoice. True means the
// dialog was run, even if it was cancelled or left no payments; false means a check stopped it
// earlier.
bool TFaturamentoNFVenda::InformaFormasPagamento(bool preencher)
{
    ClientDataSet &cab = dados.CDSNFVENDA;
    if (TotalFatura().isZero()) {
        MostraMensagem(QStringLiteral("O valor para pagamento precisa ser maior que zero."),
                       MessageKind::Information);
        return false;
    }
    // With form or plan missing under layout 4.00, a form of use "M" is selected along with its
    // suggested plan, so the test that follows can pass without the user choosing.
    if (config.sNFeVersao == QLatin1String("4.00") && (formaSelecionada <= 0 || planoSelecionado <= 0)) {
        platform::db::Query q(
            m_conexao,
            QStringLiteral("select first 1 ID_FMAPGTO from TB_FORMA_PAGTO_SIS where UTILIZACAO = 'M'"));
        q.open();
        if (!q.eof()) {
            const int m = q.field(0).asString().toInt();
            q.close();
            SelecionaFormaPagamento(m);
            SugereParcelamento();
        }
    }
    if (utilizacaoForma(formaSelecionada) != QLatin1String("M")) {
        MostraMensagem(
            QStringLiteral("Selecione a opção \"Múltiplas\" para possibilitar mais formas de pagamento."),
            MessageKind::Information);
        return false;
    }
    // Stays empty for an invoice that is not recorded, which makes the earlier cashback below
    // zero.
    shared::TFormasPag_Cash gravadas;
    if (dados.estado.Tag == 1 && !ValidaPagamentoCashback(gravadas, Currency()))
        return false;
    if (pagamentoTEFRealizado) {
        // The callback answers with the reason for refusing; an empty text lets the dialog open.
        if (const QString motivo = pagamentoTEFRealizado(); !motivo.isEmpty()) {
            MostraMensagem(motivo, MessageKind::Information);
            return false;
        }
    }
    TFormaPagamentoNFe dialogo(m_conexao);
    MostraDialogoFormasPagamento(dialogo, preencher);
    // Emptied here because CarregaJurosPagamentos only appends; without this, reopening the dialog
    // would repeat the interest rows.
    esvazia(dados.cdsJurosParcelamento);
    Currency cash;
    for (const auto &f : gravadas)
        if (f.Descricao == QLatin1String("Cashback"))
            cash += f.Valor;
    // Tells the dialog how much cashback the recorded payments already used. Two such payments of
    // 20.00 and 15.00 give 35.00.
    dialogo.cVlr_PgtoCashANT = cash;
    try {
        if (mostraFormasPagamento)
            mostraFormasPagamento(dialogo);
        else
            dialogo.FormShow();
    } catch (...) {
        // The outcome below runs whatever way the dialog ended.
    }
    // Cancelling empties the payments too, so the test below takes its second branch and clears
    // the change and the payment panel.
    if (dialogo.bCancelouPgtos) {
        esvazia(dados.cdsPagamentos);
        cdsReceberTotal.setFiltered(false);
        esvazia(cdsReceberTotal);
        esvazia(dados.CDSCONTA_RECEBER);
    }
    editaCabecalho(cab);
    if (!dados.cdsPagamentos.isEmpty()) {
        dados.estado.dblPlanoContas = dialogo.idPlanoContas;
        esvazia(dados.CDSCONTA_RECEBER);
        // The filter is removed so that the receivables get all the instalments and not just the
        // rows last shown.
        cdsReceberTotal.setFiltered(false);
        for (cdsReceberTotal.first(); !cdsReceberTotal.eof(); cdsReceberTotal.next()) {
            dados.CDSCONTA_RECEBER.append();
            for (int i = 0; i < cdsReceberTotal.fieldCount(); ++i)
                poe(dados.CDSCONTA_RECEBER, cdsReceberTotal.field(i).fieldName(),
                    cdsReceberTotal.field(i).value());
            dados.CDSCONTA_RECEBER.post();
        }
        poeMoeda(cab, QStringLiteral("VLR_TROCO"), dialogo.vlr_Troco);
        painelPagamentos = true;
    } else {
        poeMoeda(cab, QStringLiteral("VLR_TROCO"), Currency());
        LimpaContasReceber();
        painelPagamentos = false;
    }
    CarregaJurosPagamentos();
    if (atualizaTela)
        atualizaTela();
    return true;
}

// Adds one row per payment with a positive rate, while cJurosParc ends with the last of those
// rates. Payments at 0, 2.50 and 1.99 percent give two rows and 1.99; with no positive rate,
// cJurosParc is left unchanged.
void TFaturamentoNFVenda::CarregaJurosPagamentos()
{
    ClientDataSet &pag = dados.cdsPagamentos;
    ClientDataSet &juros = dados.cdsJurosParcelamento;
    for (pag.first(); !pag.eof(); pag.next()) {
        const Currency perc = moeda(pag, QStringLiteral("PERCENT_JUROS"));
        if (perc <= Currency())
            continue;
        juros.append();
        poeMoeda(juros, QStringLiteral("ID_PARCELAMENTO"), Currency(num(pag, QStringLiteral("ID_FMANFCE"))));
        poeMoeda(juros, QStringLiteral("PERCENT_JUROS"), perc);
        poeMoeda(juros, QStringLiteral("VALOR_PARC"), moeda(pag, QStringLiteral("VLR_PAGTO")));
        juros.post();
        cJurosParc = perc;
    }
}

// Integrated TEF on; with `considerar`, also a sale in person: the presence selector's text says
// "Operação presencial" (in any case).
bool TFaturamentoNFVenda::PagamentoPresencial(bool considerar) const
{
    if (!config.FNFe_TEFIntegrado)
        return false;
    if (!considerar)
        return true;
    // Without the callback the text is empty, so the sale does not count as in person.
    const QString indicador = indicadorPresenca ? indicadorPresenca() : QString();
    return indicador.toLower().contains(QStringLiteral("operação presencial"));
}

} // namespace tavil::backoffice::payments
