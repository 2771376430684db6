/*
 * Answers questions about one sale invoice, the one in m_idNFVenda, by querying the database over
 * m_conexao. Each method is const and runs its own select on every call, so nothing is kept
 * between calls and they can be called in any order. Some use a plain Query on the connection; the
 * others go through TConsulta, which ties a statement to a transaction that ends with the object.
 * An invoice without matching rows gives an empty string, false or an empty list, not an error.
 */
#include "backoffice/documents/sale/save/documento_nfe_nfvenda.h"

#include <QStringList>

#include "platform/core/currency.h"
#include "platform/core/format.h"
#include "platform/dataset/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/finance/receivable_codes.h"
#include "shared/routines/taxes/uf_destino_partilha.h"

namespace tavil::backoffice::sale_save {

using platform::db::Connection;
using platform::db::Query;
using platform::db::Transaction;

namespace {

// A statement of the invoice (bound to :ID) opened in a transaction of its own, committed when done.
struct TConsulta
{
    TConsulta(Connection &conexao, const QString &sql, int idNFVenda)
        : transacao(conexao), query(conexao, sql, &transacao)
    {
        query.param(QStringLiteral("ID")).setInteger(idNFVenda);
        query.open();
    }
    // A destructor that lets an exception out ends the program, so a failing close or commit is
    // swallowed here. The query is closed before its transaction is committed.
    ~TConsulta()
    {
        try {
            query.close();
            transacao.commit();
        } catch (...) {
        }
    }
    // Null and blank columns both come back as an empty string, so callers can compare without
    // testing for null.
    QString texto(const char *coluna) const
    {
        const auto &f = query.field(QLatin1String(coluna));
        return f.isNull() ? QString() : f.asString().trimmed();
    }
    // Declared before query on purpose: members are built in this order, and query receives the
    // address of transacao. On destruction the query goes first, while its transaction still
    // exists.
    Transaction transacao;
    Query query;
};

} // namespace

// Empty when the invoice has no TB_NFE row or no row has a status. With several rows, the last
// non-null status read wins.
QString TDocumentoNFeNFVenda::Status() const
{
    Query q(m_conexao,
            QStringLiteral("select TNE.ID_NFVENDA, TNE.STATUS from TB_NFE TNE where TNE.ID_NFVENDA = :ID"));
    q.param(QStringLiteral("ID")).setInteger(m_idNFVenda);
    q.open();
    QString status;
    for (; !q.eof(); q.next())
        if (!q.field(QStringLiteral("STATUS")).isNull())
            status = q.field(QStringLiteral("STATUS")).asString().trimmed();
    q.close();
    return status;
}

// True when the shared ICMS or the FCP is above zero and the destination state is not one of the
// four listed. Example: shared ICMS 12.50 and no FCP gives true for MG and false for SP. The left
// joins keep an invoice without sharing rows; its sums are then null, which acima treats as not
// above zero.
bool TDocumentoNFeNFVenda::GuiaDifal() const
{
    TConsulta q(
        m_conexao,
        QStringLiteral("select sum(tpar.vlr_icms_dest) as VLR_PART, sum(tpar.vlr_fcp) as "
                       "VLR_FCP_UF_DEST, vcli.uf from tb_nfvenda tnfv left join tb_nfe tnfe on "
                       "tnfv.id_nfvenda = tnfe.id_nfvenda left join v_clientes vcli on "
                       "tnfv.id_cliente = vcli.id_cliente left join tb_nfv_item tit on "
                       "tit.id_nfvenda = tnfv.id_nfvenda left join tb_nfv_item_icms_partilha tpar on "
                       "tpar.id_nfvitem = tit.id_nfvitem where tnfv.ID_NFVENDA = :ID group by vcli.uf"),
        m_idNFVenda);
    if (q.query.eof())
        return false;
    // the state the sharing went to: the delivery's when it took the goods to another state
    const QString uf = shared::UFDestinoPartilhaVenda(m_conexao, m_idNFVenda).trimmed().toUpper();
    const auto acima = [&](const char *coluna) {
        const auto &f = q.query.field(QLatin1String(coluna));
        return !f.isNull() && f.asCurrency() > platform::Currency();
    };
    return (acima("VLR_PART") || acima("VLR_FCP_UF_DEST")) &&
           !QStringList{QStringLiteral("ES"), QStringLiteral("RJ"), QStringLiteral("SP"),
                        QStringLiteral("AC")}
                .contains(uf);
}

bool TDocumentoNFeNFVenda::TemTransportadora() const
{
    Query q(m_conexao,
            QStringLiteral("SELECT transp.* FROM TB_NFV_TRANSPORTADOR transp WHERE transp.id_nfvenda = :ID"));
    q.param(QStringLiteral("ID")).setInteger(m_idNFVenda);
    q.open();
    const bool tem = !q.eof();
    q.close();
    return tem;
}

// One number per correction letter, reached through the invoice's TB_NFE row. The statement asks
// for no order, so callers should not rely on one.
QList<int> TDocumentoNFeNFVenda::SequenciasCartaCorrecao() const
{
    TConsulta q(m_conexao,
                QStringLiteral("select tnv.id_nfvenda, NSEQEVENTO from tb_nfe_cce tnc inner join "
                               "tb_nfe tne on tnc.id_registro = tne.id_registro inner join "
                               "tb_nfvenda tnv on tne.id_nfvenda = tnv.id_nfvenda where "
                               "tnv.id_nfvenda = :ID"),
                m_idNFVenda);
    QList<int> sequencias;
    for (; !q.query.eof(); q.query.next())
        sequencias << q.query.field(QStringLiteral("NSEQEVENTO")).asInteger();
    return sequencias;
}

// Works from the recorded payments when there are any, and from the header's form and plan only
// when there are none. The one impressao is filled step by step and copied into the list, so its
// entries share the invoice id and the reference.
QList<TImpressaoCobrancaNFVenda> TDocumentoNFeNFVenda::ImpressoesCobranca() const
{
    QList<TImpressaoCobrancaNFVenda> r;
    TConsulta nota(
        m_conexao,
        QStringLiteral("select tn.nf_numero, tn.nf_modelo, tn.nf_serie, tf.utilizacao, tp.n_parcelas, "
                       "tp.descricao as desc_parcelamento from TB_NFVENDA tn inner join "
                       "tb_forma_pagto_sis tf on tn.id_fmapgto = tf.id_fmapgto inner join "
                       "tb_parcelamento tp on tn.id_parcela = tp.id_parcela where ID_NFVENDA = :ID"),
        m_idNFVenda);
    TImpressaoCobrancaNFVenda impressao;
    impressao.idNFVenda = m_idNFVenda;
    if (!nota.query.eof())
        impressao.referencia = shared::MontaDocumentoConta(
            nota.query.field(QStringLiteral("NF_NUMERO")).asInteger(), nota.texto("NF_MODELO"),
            nota.texto("NF_SERIE"), QStringLiteral("NFVENDA"));
    TConsulta pagamentos(
        m_conexao,
        QStringLiteral("select P.*, TP.PERCENT_JUROS as JUROS_PLANO from V_NFVENDA_PAGAMENTOS P "
                       "left join TB_PARCELAMENTO TP on TP.ID_PARCELA = P.ID_PARCELA where "
                       "P.ID_NFVENDA = :ID order by P.DESC_FORMAPAGAMENTO"),
        m_idNFVenda);
    if (!pagamentos.query.eof()) {
        // The rows are collected before any entry is made because one payment with instalments,
        // even the last, lets all of them through. Example: a form 5 payment with 0 instalments is
        // still listed when a later payment has 3.
        bool parcelado = false;
        struct Linha
        {
            QString nfce;
            int forma = 0;
            platform::Currency valor, juros;
        };
        QList<Linha> linhas;
        for (; !pagamentos.query.eof(); pagamentos.query.next()) {
            const auto &q = pagamentos.query;
            parcelado = parcelado || q.field(QStringLiteral("N_PARCELAS")).asInteger() > 0;
            linhas.push_back({pagamentos.texto("ID_NFCE"), q.field(QStringLiteral("ID_FMANFCE")).asInteger(),
                              q.field(QStringLiteral("VLR_PAGTO")).asCurrency(),
                              q.field(QStringLiteral("JUROS_PLANO")).asCurrency()});
        }
        if (!parcelado)
            return r;
        for (const Linha &l : linhas) {
            if (l.nfce == QLatin1String("03") || l.nfce == QLatin1String("04"))
                impressao.documento = QStringLiteral("Cartão");
            if (l.forma == 5) {
                impressao.documento = QStringLiteral("Boleto");
                // The plan's interest is added on top of the payment: 200.00 at 3 percent gives
                // 200 + 200 * 3 / 100 = 206.00.
                const platform::Currency total = l.valor + l.valor * l.juros / platform::Currency(100);
                impressao.valor =
                    QStringLiteral("R$ ") + platform::FormatFloat(QStringLiteral("#,##0.00"), total);
                r << impressao;
            }
        }
        return r;
    }
    // The end-of-rows test comes first so that no field is read from an empty result. A form used
    // as M, or a plan without instalments, yields no entry here.
    if (nota.query.eof() || nota.texto("UTILIZACAO") == QLatin1String("M") ||
        nota.query.field(QStringLiteral("N_PARCELAS")).asInteger() <= 0)
        return r;
    // The description is upper-cased first, so "Cartão" and "CARTÃO" both match. Otherwise
    // documento keeps its initial value, and valor is not set on this path.
    if (nota.texto("DESC_PARCELAMENTO").toUpper().contains(QStringLiteral("CARTÃO")))
        impressao.documento = QStringLiteral("Cartão");
    r << impressao;
    return r;
}

} // namespace tavil::backoffice::sale_save
