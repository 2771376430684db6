#include "issuer/list/lista_nfe.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace tavil::issuer {

namespace {

const char *const kFinais = "'100', '101', '102', '110', '151', '155', '301', '302', '303'";

// The status condition of a selection (empty for "Todas NFe").
QString condicao(TSelecaoNFe s)
{
    switch (s) {
    case TSelecaoNFe::PendentesDiaAtual:
        return QStringLiteral(
                   " and ((DT_EMISSAO = CURRENT_DATE) or (STATUS is null) or (STATUS not in (%1)))")
            .arg(QLatin1String(kFinais));
    case TSelecaoNFe::Autorizadas:
        return QStringLiteral(" and (STATUS = '100')");
    case TSelecaoNFe::Canceladas:
        return QStringLiteral(" and (STATUS in ('101', '151', '155'))");
    case TSelecaoNFe::InutilizadasDenegadas:
        return QStringLiteral(" and (STATUS in ('102', '110', '301', '302', '303'))");
    case TSelecaoNFe::TodasDoDia:
        return QStringLiteral(" and (DT_EMISSAO = CURRENT_DATE)");
    case TSelecaoNFe::Todas:
    case TSelecaoNFe::Ultimas:
        return {};
    }
    return {};
}

} // namespace

QString TextoSelecao(TSelecaoNFe s)
{
    switch (s) {
    case TSelecaoNFe::PendentesDiaAtual:
        return QStringLiteral("NFe Pendente de Autorização/NFe do Dia");
    case TSelecaoNFe::Autorizadas:
        return QStringLiteral("NFe Autorizada - Status 100");
    case TSelecaoNFe::Canceladas:
        return QStringLiteral("NFe Cancelada - Status 101/151/155");
    case TSelecaoNFe::InutilizadasDenegadas:
        return QStringLiteral("NFe Inutilizada ou Denegada - Status 102 ou 110/301/302/303");
    case TSelecaoNFe::TodasDoDia:
        return QStringLiteral("Todas NFe do dia");
    case TSelecaoNFe::Todas:
        return QStringLiteral("Todas NFe");
    case TSelecaoNFe::Ultimas:
        return QStringLiteral("Últimas NFe");
    }
    return {};
}

QString TListaNFe::Sql(TSelecaoNFe s)
{
    const QString colunas = QStringLiteral("ID_REGISTRO, ID_NFVENDA, NF_NUMERO, NF_SERIE, DT_EMISSAO, "
                                           "CLIENTE, PROTOCOLO, ID_NFE, STATUS, STATUS_DES, "
                                           "AMBIENTE");
    if (s == TSelecaoNFe::Ultimas)
        return QStringLiteral(
                   "select first 35 %1 from V_NFE where AMBIENTE = :AMBIENTE order by ID_NFVENDA desc")
            .arg(colunas);
    return QStringLiteral(
               "select %1 from V_NFE where (AMBIENTE = :AMBIENTE)%2 order by NF_NUMERO desc, NF_SERIE")
        .arg(colunas, condicao(s));
}

const QList<TLinhaNFe> &TListaNFe::Seleciona(TSelecaoNFe s)
{
    m_selecao = s;
    if (s != TSelecaoNFe::Ultimas)
        m_filtroStatus = s;
    m_linhas.clear();
    // Only a configured environment has rows ("1" production, "2" homologation).
    if (m_ambiente != QLatin1String("1") && m_ambiente != QLatin1String("2"))
        return m_linhas;
    platform::db::Transaction t(m_conexao, platform::db::TransactionOptions::readOnlyCommitted());
    platform::db::Query q(m_conexao, Sql(s), &t);
    q.param(QStringLiteral("AMBIENTE")).setString(m_ambiente);
    q.open();
    while (!q.eof()) {
        TLinhaNFe l;
        l.idRegistro = q.field(0).asInteger();
        l.idNFVenda = q.field(1).isNull() ? 0 : q.field(1).asInteger();
        l.numero = q.field(2).isNull() ? 0 : q.field(2).asInteger();
        l.serie = q.field(3).asString().trimmed();
        l.emissao = q.field(4).isNull() ? QDate() : q.field(4).asDate();
        l.cliente = q.field(5).asString();
        l.protocolo = q.field(6).asString();
        l.chave = q.field(7).asString();
        l.status = q.field(8).asString().trimmed();
        l.descricaoStatus = q.field(9).asString();
        l.ambiente = q.field(10).asString();
        m_linhas.append(l);
        q.next();
    }
    return m_linhas;
}

QColor CorStatusNFe(const QString &status, bool selecionada, const QColor &corTexto)
{
    const QString s = status.trimmed();
    if (s == QLatin1String("100"))
        return QColor(0, 128, 0);
    if (s == QLatin1String("101") || s == QLatin1String("151") || s == QLatin1String("155"))
        return QColor(255, 0, 0);
    if (s == QLatin1String("102") || s == QLatin1String("110") || s == QLatin1String("301") ||
        s == QLatin1String("302") || s == QLatin1String("303"))
        return selecionada ? QColor(255, 255, 255) : QColor(192, 192, 192);
    return corTexto;
}

QString TextoStatusLinha(const TLinhaNFe &l)
{
    return l.status + QStringLiteral(" - ") + l.descricaoStatus;
}

} // namespace tavil::issuer
