// What the files of the sale invoice's checks before the save share: the includes and the checks' helpers.
#pragma once

#include <map>
#include <optional>

#include <QDate>

#include "backoffice/documents/lines/composition.h"
#include "backoffice/documents/sale/billing/faturamento_nfvenda.h"
#include "backoffice/documents/sale/model/rotinas_nfvenda.h"
#include "backoffice/documents/sale/save/campos_nfvenda.h"
#include "backoffice/documents/sale/save/financeiro_nfvenda.h"
#include "backoffice/documents/sale/save/gravacao_nfvenda.h"
#include "platform/core/message_hook.h"
#include "platform/dataset/dataset_error.h"
#include "platform/dataset/field.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "shared/routines/business/cfop_stock.h"
#include "shared/routines/business/issuer_facts.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/business/stock_checks.h"
#include "shared/routines/business/stock_locations.h"
#include "shared/routines/finance/document_number_texts.h"
#include "shared/routines/finance/gerador_parcelas.h"
#include "shared/routines/finance/registro_1601.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/parameters/stock_write_off.h"
#include "shared/routines/taxes/document_amounts.h"
#include "shared/routines/taxes/last_purchase_st.h"
#include "shared/routines/text/numbers.h"

namespace tavil::backoffice::sale_save {

using platform::Currency;
using platform::dataset::ClientDataSet;
using platform::db::Connection;
using platform::db::Query;

namespace conferencia {

inline TResultadoConferencia falha(const QString &mensagem, const QString &controle = QString())
{
    return TResultadoConferencia{false, mensagem, controle};
}

// A refusal after which the window presses the button named (it opens what the user must fill in).
inline TResultadoConferencia falhaPressiona(const QString &mensagem, const QString &botao)
{
    TResultadoConferencia r{false, mensagem, botao};
    r.pressionaControle = true;
    return r;
}

// A refusal the save shows as information (the others are warnings).
inline TResultadoConferencia informa(const QString &mensagem, const QString &controle = QString())
{
    TResultadoConferencia r{false, mensagem, controle};
    r.tipo = platform::MessageKind::Information;
    return r;
}

using campos::data;
using campos::inteiro;
using campos::texto;
using campos::valor;

inline QString campoPreenchido(const QString &nome)
{
    return QStringLiteral("Campo %1 deve ser preenchido.").arg(nome);
}
inline QString campoSelecionado(const QString &nome)
{
    return QStringLiteral("Campo %1 deve ser selecionado.").arg(nome);
}

struct Cliente
{
    bool existe = false;
    QString cpf, cnpj, uf, perfilRisco;
    QDate cadastro;
    int idCashback = 0;
};

inline Cliente leCliente(Connection &c, int id)
{
    Cliente r;
    Query q(c, QStringLiteral(
                   "select C.PERFIL_DE_RISCO, C.DT_CADASTRO, PF.CPF, PJ.CNPJ, CID.SIGLA_UF, C.ID_CASHBACK "
                   "from TB_CLIENTE C "
                   "left join TB_CLI_PF PF on PF.ID_CLIENTE = C.ID_CLIENTE left join TB_CLI_PJ PJ on "
                   "PJ.ID_CLIENTE = C.ID_CLIENTE left join TB_CIDADE_SIS CID on CID.ID_CIDADE = C.ID_CIDADE "
                   "where C.ID_CLIENTE = :ID"));
    q.param(QStringLiteral("ID")).setInteger(id);
    q.open();
    if (q.eof())
        return r;
    r.existe = true;
    auto t = [&](int i) { return q.field(i).isNull() ? QString() : q.field(i).asString().trimmed(); };
    r.perfilRisco = t(0);
    r.cadastro = q.field(1).isNull() ? QDate() : q.field(1).asDate();
    r.cpf = t(2);
    r.cnpj = t(3);
    r.uf = t(4);
    r.idCashback = q.field(5).isNull() ? 0 : int(q.field(5).asInteger());
    return r;
}

// The instalment grid: the first due date before the issue date, and the sum of the rows.
struct Grade
{
    bool vencimentoAntesEmissao = false;
    Currency soma;
};

inline Grade somaGrade(ClientDataSet &cr, const QDate &emissao)
{
    Grade g;
    if (!cr.active())
        return g;
    cr.checkBrowseMode();
    for (int i = 0; i < cr.recordCount(); ++i) {
        cr.setRecNo(i + 1);
        if (data(cr, "DT_VENCTO") < emissao) {
            g.vencimentoAntesEmissao = true;
            return g;
        }
        if (texto(cr, "DESC_FORMAPAGAMENTO") == QLatin1String("Cashback") &&
            valor(cr, "VLR_CTAREC") == Currency())
            g.soma += valor(cr, "VLR_PAGTO");
        else
            g.soma += valor(cr, "VLR_CTAREC") + valor(cr, "vlr_debito");
    }
    return g;
}

// The SPED register 1601: a payment by deposit, PIX or transfer needs a plan whose active bank account has
// a financial agent.
inline bool registro1601Completo(TDadosNFVenda &dados, Connection &c, const TContextoGravacaoNFVenda &ctx)
{
    auto &pg = dados.cdsPagamentos;
    if (pg.active() && !pg.isEmpty()) {
        const int kDesc = pg.fieldByName(QStringLiteral("DESC_FORMAPAGAMENTO")).index();
        const int kParc = pg.fieldByName(QStringLiteral("ID_PARCELA")).index();
        for (int i = 0; i < pg.recordCount(); ++i)
            if (shared::PagamentoBancario1601(pg.valueAt(i, kDesc).toString()) &&
                !shared::PlanoTemAgenteFinanceiro(c, pg.valueAt(i, kParc).toInt()))
                return false;
    }
    if (ctx.utilizacaoFormaPagamento == QLatin1String("A") &&
        shared::PagamentoBancario1601(ctx.descFormaPagamentoPlano) &&
        !shared::PlanoTemAgenteFinanceiro(c, inteiro(dados.CDSNFVENDA, "ID_PARCELA")))
        return false;
    return true;
}

// A sale on credit: the credit form, or several forms with a payment of a kind above 4.
inline bool vendaAPrazo(TDadosNFVenda &dados)
{
    const int forma = inteiro(dados.CDSNFVENDA, "ID_FMAPGTO");
    if (forma == 3)
        return true;
    if (forma != 8 || !dados.cdsPagamentos.active())
        return false;
    const int k = dados.cdsPagamentos.fieldByName(QStringLiteral("ID_FMANFCE")).index();
    for (int i = 0; i < dados.cdsPagamentos.recordCount(); ++i)
        if (dados.cdsPagamentos.valueAt(i, k).toInt() > 4)
            return true;
    return false;
}

// Receivables (other than kind "E") overdue by `dias` or more and not received, or post-dated cheques
// returned (status 4) whose date has passed.
inline bool clienteComAtraso(Connection &c, int idCliente, int dias, const QDate &hoje)
{
    Query q(c, QStringLiteral(
                   "select first 1 1 from RDB$DATABASE where exists (select 1 from TB_CONTA_RECEBER R where "
                   "R.ID_CLIENTE = :C and coalesce(R.TIP_CTAREC, '') <> 'E' and R.DT_VENCTO <= :LIMITE and "
                   "not exists (select 1 from TB_CTAREC_BAIXA B where B.ID_CTAREC = R.ID_CTAREC)) or exists "
                   "(select 1 from V_CHEQUESPRE_BROWSE Q where Q.ID_CLIENTE = :C and Q.ID_STATUS = 4 and "
                   "Q.BOM_PARA < :HOJE)"));
    q.param(QStringLiteral("C")).setInteger(idCliente);
    q.param(QStringLiteral("LIMITE")).setDate(hoje.addDays(-dias));
    q.param(QStringLiteral("HOJE")).setDate(hoje);
    q.open();
    return !q.eof();
}

// The cash-back payment of the invoice (a recorded invoice's payments collected, the customer change
// guarded); false when refused, the reason already shown.
inline bool cashbackAceito(TDadosNFVenda &dados, Connection &c, const TContextoGravacaoNFVenda &ctx,
                           int idCashback)
{
    const auto &e = dados.estado;
    std::optional<Currency> valor;
    if (ctx.descricaoFormaPagamento.toLower() != QLatin1String("cashback")) {
        const Currency pago = TotalCashbackPagamentos(dados, ctx);
        if (ctx.utilizacaoFormaPagamento == QLatin1String("M") && pago > Currency())
            valor = pago;
        else if (e.Tag == 1)
            valor = Currency();
    } else {
        valor =
            shared::CalculaTotaisNFVenda(dados.cdsNFV_Item, e.FNFe_Substrair_ICMS_Deson == QLatin1String("S"))
                .total;
    }
    if (!valor)
        return true;
    payments::TCashbackNota nota;
    nota.Tag = e.Tag;
    nota.idNFVenda = inteiro(dados.CDSNFVENDA, "ID_NFVENDA");
    nota.idCliente = inteiro(dados.CDSNFVENDA, "ID_CLIENTE");
    nota.idClienteCarregado = ctx.idClienteCarregado;
    nota.idCashbackAbertura = ctx.idCashbackAbertura;
    nota.idCashbackCliente = idCashback;
    shared::TFormasPag_Cash formas;
    try {
        return payments::ValidaPagamentoCashbackNota(c, nota, formas, *valor);
    } catch (const platform::dataset::Abort &) {
        return false;
    }
}

// A printed-form series moves stock at the save: every product line (typed, or imported from an origin
// other than a coupon or an NFC-e/SAT) needs its balance, unless negative stock is allowed or the product
// is produced by a composition. Answers the refused line's message, empty when all pass.
inline QString estoqueInsuficiente(TDadosNFVenda &dados, Connection &c, const TContextoGravacaoNFVenda &ctx)
{
    if (shared::LeParametro(c, QStringLiteral("VENDAS_ESTOQUE_NEGATIVO")) == QLatin1String("S"))
        return QString();
    auto &itens = dados.cdsNFV_Item;
    const int kQtd = itens.fieldByName(QStringLiteral("QTD_ITEM")).index();
    items::TDMComposicao composicaoLocal(c);
    items::TDMComposicao &composicao = ctx.composicao ? *ctx.composicao : composicaoLocal;
    std::map<int, Currency> pedidas, anteriores;
    for (int i = 0; i < itens.recordCount(); ++i) {
        itens.setRecNo(i + 1);
        const QString origem = texto(itens, "IMPORTACAO_TIPO");
        if (inteiro(itens, "ID_IDENTIFICADOR") <= 0 || texto(itens, "STATUSGRAVACAO") == QLatin1String("D") ||
            origem == QLatin1String("0") || origem == QLatin1String("1") ||
            !backoffice::sale::ItemNaoEhServico(dados, c) ||
            composicao.VerificaComposicao(inteiro(itens, "ID_IDENTIFICADOR"), inteiro(itens, "NUM_ITEM")))
            continue;
        const QVariant carregada = dados.estado.Tag == 0 ? QVariant(0) : itens.oldValueAt(i, kQtd);
        // Several lines of one product take from one balance: each line is checked with the lines of the
        // product before it.
        const int produto = inteiro(itens, "ID_IDENTIFICADOR");
        Currency &pedida = pedidas[produto];
        Currency &anterior = anteriores[produto];
        pedida += valor(itens, "QTD_ITEM");
        if (carregada.isValid() && !carregada.isNull())
            anterior += carregada.metaType() == QMetaType::fromType<Currency>()
                            ? carregada.value<Currency>()
                            : Currency::fromDouble(carregada.toDouble());
        shared::tVerifica_Saldo r;
        shared::VerificaSaldoEstoque(produto, pedida, QVariant(anterior.toDouble()), texto(itens, "CFOP"), r);
        if (!r.Result)
            return QStringLiteral("Não há quantidade suficiente em estoque.\r%1 - %2")
                .arg(inteiro(itens, "ID_IDENTIFICADOR"))
                .arg(texto(itens, "DESCRICAO"));
    }
    return QString();
}

// A store that already issues NF-e in production (outside MG and RO) keeps its products off model 1.
inline bool produtoEmModelo1ComNFe(TDadosNFVenda &dados, Connection &c, const TContextoGravacaoNFVenda &ctx)
{
    if (ctx.modelo != QLatin1String("1"))
        return false;
    auto &itens = dados.cdsNFV_Item;
    bool temProduto = false;
    const int kTot = itens.fieldByName(QStringLiteral("VLR_TOTPROD")).index();
    for (int i = 0; i < itens.recordCount() && !temProduto; ++i)
        temProduto = itens.valueAt(i, kTot).value<Currency>() > Currency();
    if (!temProduto)
        return false;
    const QString uf = shared::UfEmitente(&c);
    if (uf == QLatin1String("MG") || uf == QLatin1String("RO"))
        return false;
    Query q(c, QStringLiteral("select first 1 1 from TB_NFVENDA where NF_MODELO = '55'"));
    q.open();
    return !q.eof();
}

} // namespace conferencia
using namespace conferencia;

} // namespace tavil::backoffice::sale_save
