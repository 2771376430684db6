/*
 * Drives the billing part of a purchase: choosing a payment form and plan, generating the
 * instalments payable, and keeping the chart account in step. Choices are written to the header
 * through gravaCabecalho and mirrored in planoSelecionado and dblPlanoContas, so both sides must
 * change together. Abre has to run first, since it loads the lists and the NF-e version the other
 * methods decide by. A form whose use is "M" takes its instalments from the payments entered
 * separately; other forms have them generated from the plan.
 */
#include "backoffice/documents/purchase/rules/faturamento_nfcompra.h"

#include "backoffice/documents/payments/campos.h"
#include "backoffice/documents/payments/edicao_parcelas.h"
#include "backoffice/documents/payments/planos.h"
#include "backoffice/documents/purchase/model/dados_nfcompra.h"
#include "platform/db/query.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/query_binding.h"
#include "shared/routines/finance/instalments.h"
#include "shared/routines/finance/payment_form_list.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice::purchase {

using namespace payments::campos;
using platform::Currency;
using platform::MessageKind;
using platform::dataset::ClientDataSet;
using platform::dataset::DataSetState;

namespace {

const QString kPagar = QStringLiteral("VLR_CTAPAG");

// The rows of `lista` whose `campo` equals `valor`, by index.
template <typename F> void ParaCada(const ClientDataSet &lista, const char *campo, F &&f)
{
    // `f` is called for every row with its index and value; the comparison is left to the caller.
    // An inactive list or a missing field means no calls, so callers see an empty result instead
    // of an error.
    if (!lista.active())
        return;
    const auto *c = lista.findField(QString::fromLatin1(campo));
    if (!c)
        return;
    for (int i = 0; i < lista.recordCount(); ++i)
        f(i, lista.valueAt(i, c->index()));
}

} // namespace

TFaturamentoNFCompra::TFaturamentoNFCompra(TDadosNFCompra &dados, platform::db::Connection &conexao)
    : dados(dados), m_conexao(conexao)
{
}

void TFaturamentoNFCompra::Abre()
{
    const QString versao = shared::LeParametro(m_conexao, QStringLiteral("NFE-VERSAO")).trimmed();
    // A blank parameter keeps the version already held in sNFeVersao.
    if (!versao.isEmpty())
        sNFeVersao = versao;
    // the forms a purchase may be paid with; several forms on one document only from the NF-e 4.00 layout
    QStringList usos{QStringLiteral("N"), QStringLiteral("A")};
    if (sNFeVersao == QLatin1String("4.00"))
        usos.insert(1, QStringLiteral("M"));
    shared::CarregaDataSet(m_conexao, cdsFormasPgto, shared::ListaFormasPagamento(usos), {});
    payments::CarregaParcelamentos(m_conexao, CDSPARCELAMENTO);
    payments::CarregaPlanoContas(m_conexao, CDSPLANO_CONTAS);
    // The header must already be loaded: the stored plan and account are picked up here without
    // generating instalments, so opening a saved purchase leaves its rows as they were.
    planoSelecionado = num(dados.CDSNFCOMPRA(), QStringLiteral("ID_PARCELA"));
    dblPlanoContas = num(dados.CDSNFCOMPRA(), QStringLiteral("ID_CTAPLA_ORIGEM"));
    const bool nenhum = FormaAtual() == 1;
    planoContasHabilitado = botaoCentroCustosHabilitado = !nenhum;
}

std::vector<std::pair<int, QString>> TFaturamentoNFCompra::PlanosDaForma(int idFmapgto) const
{
    std::vector<std::pair<int, QString>> planos;
    const auto *id = CDSPARCELAMENTO.findField(QStringLiteral("ID_PARCELA"));
    const auto *desc = CDSPARCELAMENTO.findField(QStringLiteral("DESCRICAO"));
    ParaCada(CDSPARCELAMENTO, "ID_FMAPGTO", [&](int i, const QVariant &forma) {
        if (!forma.isNull() && forma.toInt() == idFmapgto)
            planos.emplace_back(CDSPARCELAMENTO.valueAt(i, id->index()).toInt(),
                                CDSPARCELAMENTO.valueAt(i, desc->index()).toString());
    });
    return planos;
}

int TFaturamentoNFCompra::PrimeiroPlanoDaForma(int idFmapgto) const
{
    // the first plan of the form by key, as the plans' table gives it
    platform::db::Query q(m_conexao, QStringLiteral("select first 1 ID_PARCELA from TB_PARCELAMENTO where "
                                                    "ID_FMAPGTO = :F order by ID_PARCELA"));
    q.param(QStringLiteral("F")).setInteger(idFmapgto);
    q.open();
    return q.eof() ? 0 : q.field(0).asInteger();
}

QString TFaturamentoNFCompra::UtilizacaoDaForma(int idFmapgto) const
{
    // An unknown form gives an empty string, which compares unequal to "M" and so counts as a
    // single form.
    QString uso;
    const auto *u = cdsFormasPgto.findField(QStringLiteral("UTILIZACAO"));
    ParaCada(cdsFormasPgto, "ID_FMAPGTO", [&](int i, const QVariant &id) {
        if (!id.isNull() && id.toInt() == idFmapgto)
            uso = cdsFormasPgto.valueAt(i, u->index()).toString().trimmed();
    });
    return uso;
}

int TFaturamentoNFCompra::FormaAtual() const
{
    // The cast is needed because the dataset accessor is not const; the header is only read here.
    return num(const_cast<TDadosNFCompra &>(dados).CDSNFCOMPRA(), QStringLiteral("ID_FMAPGTO"));
}

bool TFaturamentoNFCompra::TemParcelas()
{
    ClientDataSet &p = dados.CDSCONTA_PAGAR();
    return p.active() && !p.isEmpty();
}

void TFaturamentoNFCompra::gravaCabecalho(const char *campo, const QVariant &valor)
{
    ClientDataSet &h = dados.CDSNFCOMPRA();
    // The header is put into edit but not posted, so successive writes gather in one pending
    // record. A null QVariant clears the field.
    if (h.state() == DataSetState::Browse)
        h.edit();
    h.fieldByName(QString::fromLatin1(campo)).setValue(valor);
}

void TFaturamentoNFCompra::SelecionaFormaPagamento(int idFmapgto)
{
    // Read before the plan is cleared below, because it decides whether payments already entered
    // may stay.
    const int planoAnterior = num(dados.CDSNFCOMPRA(), QStringLiteral("ID_PARCELA"));
    gravaCabecalho("ID_FMAPGTO", idFmapgto > 0 ? QVariant(idFmapgto) : QVariant());
    // A plan belongs to a form, so the old one is dropped as soon as the form changes.
    planoSelecionado = 0;
    gravaCabecalho("ID_PARCELA", QVariant());
    if (sNFeVersao == QLatin1String("4.00") && UtilizacaoDaForma(idFmapgto) == QLatin1String("M")) {
        const int plano = PrimeiroPlanoDaForma(idFmapgto);
        if (plano > 0) {
            // Choosing the same multiple form again leads to the same plan, and the payments typed
            // so far are kept. With plan 5 before and 5 now nothing is emptied; with 3 before, all
            // three datasets are.
            if (plano != planoAnterior) {
                esvazia(dados.cdsPagamentos());
                esvazia(dados.cdsPagarTotal());
                esvazia(dados.CDSCONTA_PAGAR());
            }
            planoSelecionado = plano;
            gravaCabecalho("ID_PARCELA", plano);
        }
    }
    // "Nenhum" charges no chart account: the entry is cleared (with its split) and both controls disabled
    const bool nenhum = idFmapgto == 1;
    planoContasHabilitado = botaoCentroCustosHabilitado = !nenhum;
    if (nenhum) {
        // Must come before the member is zeroed, as it is part of the test. The call also clears
        // the header field and, if an account was set, the split.
        if (dblPlanoContas > 0 || num(dados.CDSNFCOMPRA(), QStringLiteral("ID_CTAPLA_ORIGEM")) > 0)
            dblPlanoContasExit(0);
        dblPlanoContas = 0;
    }
}

void TFaturamentoNFCompra::dblFormaPagtoSisExit()
{
    const int forma = FormaAtual();
    // Only fills in a plan that is missing for a multiple form. Unlike SelecionaFormaPagamento, it
    // empties no dataset.
    if (sNFeVersao != QLatin1String("4.00") || UtilizacaoDaForma(forma) != QLatin1String("M") ||
        planoSelecionado > 0)
        return;
    const int plano = PrimeiroPlanoDaForma(forma);
    if (plano <= 0)
        return;
    planoSelecionado = plano;
    gravaCabecalho("ID_PARCELA", plano);
}

void TFaturamentoNFCompra::SelecionaParcelamento(int idParcela)
{
    planoSelecionado = idParcela;
    gravaCabecalho("ID_PARCELA", idParcela > 0 ? QVariant(idParcela) : QVariant());
    // The plan has to be stored first, since the generation reads it from planoSelecionado.
    dblParcelamentoChange();
}

void TFaturamentoNFCompra::dblParcelamentoChange()
{
    ClientDataSet &pagar = dados.CDSCONTA_PAGAR();
    if (planoSelecionado <= 0 || !pagar.active())
        return;
    // Disabled up front, so the early return for an impossible division leaves the grid disabled;
    // the last line enables it again.
    gradeHabilitada = false;
    // A successful locate places the list on the plan's row, which PlanoDaLinha then reads; a plan
    // outside the loaded list is read from the database.
    shared::TPlanoParcelas plano = CDSPARCELAMENTO.locate(QStringLiteral("ID_PARCELA"), planoSelecionado)
                                       ? payments::PlanoDaLinha(CDSPARCELAMENTO)
                                       : payments::LePlano(m_conexao, planoSelecionado);
    // A row still being edited is discarded, since all rows are about to be replaced.
    if (pagar.state() != DataSetState::Browse)
        pagar.cancel();
    // The old instalments go before the division is checked, so a refused plan leaves the purchase
    // with none.
    esvazia(pagar);
    if (planoSelecionado == 1 && sNFeVersao == QLatin1String("4.00"))
        esvazia(dados.cdsPagamentos());
    ClientDataSet &h = dados.CDSNFCOMPRA();
    const int forma = FormaAtual();
    // Plan 1 and multiple forms get no generated rows: the table stays empty as left above.
    if (planoSelecionado != 1 && UtilizacaoDaForma(forma) != QLatin1String("M")) {
        const Currency total = moeda(h, QStringLiteral("VLR_TOTAL"));
        if (!shared::DivisaoPossivel(plano.N_PARCELAS, total)) {
            shared::MostraMensagem(shared::kMsgDivisaoImpossivel, MessageKind::Information);
            if (foca)
                foca(QStringLiteral("dblParcelamento"));
            return;
        }
        // the purchase's instalments: no interest, no best day, no working-day move
        plano.PERCENT_JUROS = 0;
        plano.UTILIZACAO.clear();
        plano.DESC_FORMAPAGAMENTO.clear();
        plano.ID_PARCELA = planoSelecionado;
        const auto *campoEmissao = h.findField(QStringLiteral("DT_EMISSAO"));
        const QDate emissao = campoEmissao && !campoEmissao->isNull() ? campoEmissao->asDate() : QDate();
        shared::TRegrasVencimento regras;
        // The emission date takes the place of today, so due dates depend on the document and not
        // on the day it is typed.
        regras.hoje = emissao;
        const shared::TGeracaoParcelas g = shared::GeraParcelas(plano, emissao, total, forma == 4, regras);
        shared::TDestinoParcelas destino = shared::DestinoPagar();
        destino.emissao = emissao;
        destino.idPessoa = num(h, QStringLiteral("ID_FORNEC"));
        destino.numeroDocumento = num(h, QStringLiteral("NF_NUMERO"));
        // Points at a member of this object, not at a copy.
        destino.chaves = &chaves;
        shared::GravaParcelas(pagar, g.parcelas, plano, destino);
        // the bearer's name the grid shows
        if (plano.ID_PORTADOR > 0) {
            // The name is queried once and then written to each generated row.
            platform::db::Query q(m_conexao, QStringLiteral("select DESCRICAO from TB_CONTA_PORTADOR where "
                                                            "ID_PORTADOR = :P"));
            q.param(QStringLiteral("P")).setInteger(plano.ID_PORTADOR);
            q.open();
            const QString nome = q.eof() ? QString() : q.field(0).asString();
            for (pagar.first(); !pagar.eof(); pagar.next()) {
                pagar.edit();
                poe(pagar, QStringLiteral("DESCCONTA_PORTADOR"), nome);
                pagar.post();
            }
        }
        pagar.first();
    }
    gradeHabilitada = plano.N_PARCELAS > 0;
}

void TFaturamentoNFCompra::RegeneraParcelas()
{
    // Without instalments nothing is generated, so calling this after a change of total is
    // harmless on a purchase not yet billed.
    if (TemParcelas())
        dblParcelamentoChange();
}

void TFaturamentoNFCompra::RecalculaParcelas(bool aPartirDaAtual)
{
    ClientDataSet &t = dados.CDSCONTA_PAGAR();
    if (!TemParcelas())
        return;
    // Completes a pending edit first, so the recalculation works on the values just typed.
    t.checkBrowseMode();
    // Starting from the current row is only passed on when another row follows it: on row 2 of 3
    // the flag stays true, on row 3 of 3 it becomes false.
    shared::AtualizaParcelas(t, kPagar, aPartirDaAtual && t.recNo() < t.recordCount(), FormaAtual() != 4, 0,
                             moeda(dados.CDSNFCOMPRA(), QStringLiteral("VLR_TOTAL")));
}

bool TFaturamentoNFCompra::AlteraParcela(const QString &campo, const QString &texto)
{
    payments::TEdicaoParcelas e;
    e.campoValor = kPagar;
    // When the plan is not in the loaded list, e.plano keeps its default values.
    if (CDSPARCELAMENTO.locate(QStringLiteral("ID_PARCELA"), planoSelecionado))
        e.plano = payments::PlanoDaLinha(CDSPARCELAMENTO);
    e.plano.DESC_FORMAPAGAMENTO.clear();
    // Leads back into RecalculaParcelas starting at the edited row, so a changed instalment can be
    // balanced by those after it.
    e.recalculaSeguintes = [this] { RecalculaParcelas(true); };
    return payments::AlteraParcela(dados.CDSCONTA_PAGAR(), campo, texto, e);
}

void TFaturamentoNFCompra::PropagaPortador()
{
    ClientDataSet &t = dados.CDSCONTA_PAGAR();
    // The current row is the source, so the cursor must be on the instalment whose bearer was just
    // chosen.
    if (!TemParcelas() || num(t, QStringLiteral("ID_PORTADOR")) <= 0)
        return;
    payments::AlteraPortador(t, num(t, QStringLiteral("ID_PORTADOR")),
                             txt(t, QStringLiteral("DESCCONTA_PORTADOR")),
                             QStringLiteral("DESCCONTA_PORTADOR"));
}

void TFaturamentoNFCompra::dblPlanoContasExit(int idCtaPla)
{
    const int atual = num(dados.CDSNFCOMPRA(), QStringLiteral("ID_CTAPLA_ORIGEM"));
    // The split was made for the previous account, so it is emptied only when a set account
    // changes: 12 to 15 or to none empties it, 12 to 12 keeps it.
    if (atual > 0 && atual != idCtaPla)
        esvazia(dados.cdsCC);
    dblPlanoContas = idCtaPla;
    gravaCabecalho("ID_CTAPLA_ORIGEM", idCtaPla > 0 ? QVariant(idCtaPla) : QVariant());
}

void TFaturamentoNFCompra::PanelFaturaEnter(const QString &natOperacao)
{
    // Proposes a payment only for a positive total, a nature whose text contains "VISTA" in either
    // case, and a purchase without a form, so a choice already made is not replaced.
    if (moeda(dados.CDSNFCOMPRA(), QStringLiteral("VLR_TOTAL")) <= Currency() ||
        !natOperacao.toUpper().contains(QStringLiteral("VISTA")) || FormaAtual() > 0)
        return;
    bool existe = false;
    ParaCada(cdsFormasPgto, "ID_FMAPGTO",
             [&](int, const QVariant &id) { existe = existe || id.toInt() == 2; });
    if (!existe)
        return;
    // The form goes first because selecting it clears the plan; the plan chosen below then
    // generates the instalments.
    SelecionaFormaPagamento(2);
    const auto planos = PlanosDaForma(2);
    int primeiro = 0;
    // The list's order is not relied on: the smallest key is searched for, so plans 9, 4 and 6
    // give 4.
    for (const auto &p : planos)
        if (primeiro == 0 || p.first < primeiro)
            primeiro = p.first;
    if (primeiro > 0)
        SelecionaParcelamento(primeiro);
}

bool TFaturamentoNFCompra::PreparaFormasPagamento()
{
    if (moeda(dados.CDSNFCOMPRA(), QStringLiteral("VLR_TOTAL")) <= Currency()) {
        shared::MostraMensagem(kMsgTotalZeroPagamento, MessageKind::Information);
        return false;
    }
    // Looks for the multiple form only when form or plan is missing. A complete choice of another
    // form is kept and ends in the message below.
    if (sNFeVersao == QLatin1String("4.00") && (FormaAtual() <= 0 || planoSelecionado <= 0)) {
        platform::db::Query q(m_conexao, QStringLiteral("select first 1 ID_FMAPGTO from TB_FORMA_PAGTO_SIS "
                                                        "where UTILIZACAO = 'M' order by ID_FMAPGTO"));
        q.open();
        if (!q.eof()) {
            const int multiplas = q.field(0).asString().trimmed().toInt();
            if (multiplas > 0)
                SelecionaFormaPagamento(multiplas);
        }
    }
    // Tested after the automatic choice, so it also catches the case where no multiple form was
    // found.
    if (!FormaMultipla()) {
        shared::MostraMensagem(kMsgFormaNaoMultiplas, MessageKind::Information);
        return false;
    }
    return true;
}

bool TFaturamentoNFCompra::AplicaFormasPagamento(int idPlanoContasDialogo)
{
    ClientDataSet &h = dados.CDSNFCOMPRA();
    if (h.state() == DataSetState::Browse)
        h.edit();
    ClientDataSet &pagar = dados.CDSCONTA_PAGAR();
    if (!pagar.active())
        pagar.createDataSet();
    // Emptied before the payments are checked, so a false return also leaves the purchase without
    // instalments.
    esvazia(pagar);
    ClientDataSet &pagamentos = dados.cdsPagamentos();
    if (!pagamentos.active() || pagamentos.isEmpty())
        return false;
    // Zero means the dialog brought no account, and the one already in the header stays.
    if (idPlanoContasDialogo > 0)
        dblPlanoContasExit(idPlanoContasDialogo);
    ClientDataSet &total = dados.cdsPagarTotal();
    if (total.active()) {
        total.checkBrowseMode();
        // The position is restored after the copy, because the loop runs over the same dataset the
        // payments use.
        const int atual = total.recNo();
        for (total.first(); !total.eof(); total.next()) {
            pagar.append();
            // Fields are matched by name, so the two layouts may differ; a payable field with no
            // counterpart is not set by the copy.
            for (int i = 0; i < pagar.fieldCount(); ++i)
                if (const auto *origem = total.findField(pagar.field(i).fieldName()))
                    pagar.field(i).setValue(origem->value());
            pagar.post();
        }
        total.setRecNo(atual);
        pagar.first();
    }
    return true;
}

int TFaturamentoNFCompra::PlanoContasCentroCustos()
{
    // With multiple forms the account comes from the member and not from the header field. Zero
    // tells the caller not to go on, after the user has been told and the focus moved.
    const int id =
        FormaMultipla() ? dblPlanoContas : num(dados.CDSNFCOMPRA(), QStringLiteral("ID_CTAPLA_ORIGEM"));
    if (id > 0)
        return id;
    shared::MostraMensagem(kMsgSelecionePlanoContas, MessageKind::Information);
    if (foca)
        foca(QStringLiteral("dblPlanoContas"));
    return 0;
}

} // namespace tavil::backoffice::purchase
