#include "pos/documents/consultas_documentos.h"

#include "platform/db/query.h"
#include "pos/documents/consulta_vendas_emitidas.h"

namespace tavil::pos {

using platform::db::Query;

QList<TEventoCancelamento> TConsultasDocumentos::Cancelamentos(const QString &ambiente) const
{
    Query q(m_conexao,
            QStringLiteral("select ID_CANCELA, STATUS, STATUS_DES, ID_NFE, PROTOCOLO, DH_AUT, CORRECAO_D "
                           "from V_NFE_CANC where AMBIENTE = :AMBIENTE order by ID_NFE, ID_CANCELA"));
    q.param(QStringLiteral("AMBIENTE")).setString(ambiente);
    QList<TEventoCancelamento> eventos;
    for (q.open(); !q.eof(); q.next())
        eventos.push_back({q.field(0).asString().trimmed(), q.field(1).asString().trimmed(),
                           q.field(2).asString().trimmed(), q.field(3).asString().trimmed(),
                           q.field(4).asString().trimmed(),
                           q.field(5).isNull() ? QDateTime() : q.field(5).asDateTime(),
                           q.field(6).asString()});
    return eventos;
}

QList<TNFCeAutorizada> TConsultasDocumentos::NFCeAutorizadas(const QString &ambiente) const
{
    Query q(m_conexao,
            QStringLiteral(
                "select tnf.NF_NUMERO, tnf.DT_EMISSAO, nfe.CLIENTE, nfe.ID_NFE, iif(%1 = 'S', "
                "'Contingência', 'Normal'), nfe.STATUS, coalesce(nfe.STATUS_DES, 'Não Processada'), %2, "
                "nfe.VLR_TOTAL from TB_NFVENDA tnf join V_NFCE nfe on nfe.ID_NFVENDA = tnf.ID_NFVENDA "
                "where tnf.NF_MODELO = '65' and nfe.AMBIENTE = :AMBIENTE and coalesce(nfe.STATUS, 0) = "
                "100 order by tnf.DT_EMISSAO desc, tnf.NF_NUMERO desc")
                .arg(ExpressaoCampoNFCe(QStringLiteral("CONTINGENCIA")),
                     ExpressaoCampoNFCe(QStringLiteral("ID_PDV"))));
    q.param(QStringLiteral("AMBIENTE")).setString(ambiente);
    QList<TNFCeAutorizada> notas;
    for (q.open(); !q.eof(); q.next()) {
        TNFCeAutorizada n;
        n.numero = q.field(0).asInteger();
        n.emissao = q.field(1).isNull() ? QDate() : q.field(1).asDate();
        n.cliente = q.field(2).asString().trimmed();
        n.chave = q.field(3).asString().trimmed();
        n.tipo = q.field(4).asString().trimmed();
        n.status = q.field(5).asString().trimmed();
        n.descricao = q.field(6).asString().trimmed();
        n.temCaixa = !q.field(7).isNull();
        n.caixa = n.temCaixa ? q.field(7).asInteger() : 0;
        n.total = q.field(8).asCurrency();
        notas.push_back(n);
    }
    return notas;
}

} // namespace tavil::pos
