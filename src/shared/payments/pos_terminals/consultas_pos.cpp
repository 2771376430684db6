#include "shared/payments/pos_terminals/consultas_pos.h"

#include "platform/db/query.h"
#include "shared/payments/pos_terminals/daxo_config.h"
#include "shared/routines/business/front_tills.h"

namespace tavil::shared::pos {

using platform::db::Query;

namespace {

void Atribui(Query &q, const char *nome, const QString &texto)
{
    if (texto.isEmpty())
        q.param(QString::fromLatin1(nome)).setNull();
    else
        q.param(QString::fromLatin1(nome)).setString(texto);
}

} // namespace

QList<int> TConsultasPos::Caixas() const
{
    QList<int> caixas;
    for (const shared::TCaixaFrente &c : shared::CaixasFrente(m_conexao, true))
        caixas << c.id;
    return caixas;
}

QList<TVinculoPos> TConsultasPos::Vinculos() const
{
    Query q(
        m_conexao,
        QStringLiteral("select ID_PDV, INTEGRADORA, SERIAL_POS, MODELO_POS, CODIGO_ATIVACAO, IMP_VIA_ESTAB, "
                       "coalesce(APELIDO_POS, '') as APELIDO_POS, "
                       "case MODELO_POS when 1 then 'L300/P2' else 'Outros' end as STR_MODELO_POS, ") +
            config_daxo::Str_Integradora(true) +
            QStringLiteral(" from TB_CONFIG_DAXO order by ID_PDV, INTEGRADORA"));
    QList<TVinculoPos> vinculos;
    for (q.open(); !q.eof(); q.next()) {
        TVinculoPos v;
        v.idPdv = q.field(QStringLiteral("ID_PDV")).asInteger();
        v.integradora = q.field(QStringLiteral("INTEGRADORA")).asInteger();
        v.integradoraTexto = q.field(QStringLiteral("STR_INTEGRADORA")).asString().trimmed();
        v.serial = q.field(QStringLiteral("SERIAL_POS")).asString();
        v.apelido = q.field(QStringLiteral("APELIDO_POS")).asString();
        v.modelo = q.field(QStringLiteral("MODELO_POS")).asInteger();
        v.modeloTexto = q.field(QStringLiteral("STR_MODELO_POS")).asString().trimmed();
        v.codigoAtivacao = q.field(QStringLiteral("CODIGO_ATIVACAO")).asString();
        v.impViaEstabelecimento = q.field(QStringLiteral("IMP_VIA_ESTAB")).asString();
        vinculos.push_back(v);
    }
    return vinculos;
}

void TConsultasPos::GravaVinculo(const TVinculoPos &vinculo) const
{
    Query q(m_conexao,
            QStringLiteral("update or insert into TB_CONFIG_DAXO (ID_PDV, INTEGRADORA, SERIAL_POS, "
                           "MODELO_POS, CODIGO_ATIVACAO, IMP_VIA_ESTAB, APELIDO_POS) values (:ID_PDV, "
                           ":INTEGRADORA, :SERIAL_POS, :MODELO_POS, :CODIGO_ATIVACAO, :IMP_VIA_ESTAB, "
                           ":APELIDO_POS) matching (ID_PDV, INTEGRADORA, SERIAL_POS)"));
    q.param(QStringLiteral("ID_PDV")).setInteger(vinculo.idPdv);
    q.param(QStringLiteral("INTEGRADORA")).setInteger(vinculo.integradora);
    q.param(QStringLiteral("SERIAL_POS")).setString(vinculo.serial);
    q.param(QStringLiteral("MODELO_POS")).setInteger(vinculo.modelo);
    Atribui(q, "CODIGO_ATIVACAO", vinculo.codigoAtivacao);
    q.param(QStringLiteral("IMP_VIA_ESTAB")).setString(vinculo.impViaEstabelecimento);
    Atribui(q, "APELIDO_POS", vinculo.apelido);
    q.execute();
}

void TConsultasPos::ExcluiVinculo(int idPdv, int integradora, const QString &serial) const
{
    Query q(m_conexao, QStringLiteral("delete from TB_CONFIG_DAXO where ID_PDV = :ID_PDV and "
                                      "INTEGRADORA = :INTEGRADORA and SERIAL_POS = :SERIAL_POS"));
    q.param(QStringLiteral("ID_PDV")).setInteger(idPdv);
    q.param(QStringLiteral("INTEGRADORA")).setInteger(integradora);
    q.param(QStringLiteral("SERIAL_POS")).setString(serial);
    q.execute();
}

QStringList TConsultasPos::Portadores() const
{
    QStringList portadores;
    Query q(m_conexao, QStringLiteral("select DESCRICAO from TB_CONTA_PORTADOR order by ID_PORTADOR"));
    for (q.open(); !q.eof(); q.next())
        portadores << q.field(QStringLiteral("DESCRICAO")).asString();
    return portadores;
}

int TConsultasPos::IdPortador(const QString &descricao) const
{
    Query q(m_conexao, QStringLiteral("select ID_PORTADOR from TB_CONTA_PORTADOR where DESCRICAO = :D"));
    q.param(QStringLiteral("D")).setString(descricao);
    q.open();
    return q.eof() ? 0 : int(q.field(QStringLiteral("ID_PORTADOR")).asInteger());
}

} // namespace tavil::shared::pos
