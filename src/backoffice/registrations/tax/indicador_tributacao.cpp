/*
 * Holds one tax indicator in fields that a form can edit, and moves it to and from its table.
 * Loading a record and starting a new one both run a select and pass it to CarregaCampos, which
 * overwrites all the data fields. The key in idTributacao drives the rest: it must be set before
 * consulta() or excluir(), 0 stands for a new record, and gravar() replaces it with the key the
 * database returns. Nothing is shown on screen here; refusals are left as text in mensagemErro for
 * the caller.
 */
#include "backoffice/registrations/tax/indicador_tributacao.h"

#include "backoffice/registrations/tax/estados.h"
#include "platform/core/format.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"

namespace tavil::backoffice {

using platform::Currency;
using platform::db::Query;

namespace {

// A decimal column as text with the decimal comma ("12,5"); NULL gives an empty text.
QString TextoDecimal(const Query &q, const QString &campo)
{
    // NULL is tested before the conversion so that a percentage never filled in stays an empty
    // text and is not confused with a stored 0.
    const auto f = q.field(campo);
    if (f.isNull())
        return QString();
    return platform::CurrToStr(f.asCurrency());
}

} // namespace

TIndicadorTributacao::TIndicadorTributacao(platform::db::Connection &connection) : connection(connection) {}

// Lenient reading for comparisons: " 12,5 " is trimmed and gives 12.5, while "abc" gives 0 and no
// exception. gravar() uses it to ask whether a percentage is above 0, but binds the value with the
// strict StrToCurr.
Currency TIndicadorTributacao::Percentual(const QString &texto)
{
    Currency valor;
    if (!platform::TryStrToCurr(texto.trimmed(), &valor))
        return Currency();
    return valor;
}

// Expects an open query standing on its first row. Without a row each field gets its "not set"
// value, so nothing of a previously loaded indicator survives. A new column needs a line here as
// well as in the statement and bindings of gravar().
void TIndicadorTributacao::CarregaCampos(Query &q)
{
    // Read once, before the helpers below, which all test it so that no field is read from an
    // empty result.
    const bool linha = !q.eof();
    auto texto = [&](const char *campo) {
        return linha ? q.field(QString::fromLatin1(campo)).asString() : QString();
    };
    auto decimal = [&](const char *campo) {
        return linha ? TextoDecimal(q, QString::fromLatin1(campo)) : QString();
    };
    auto moeda = [&](const char *campo) {
        return linha ? q.field(QString::fromLatin1(campo)).asCurrency() : Currency();
    };
    auto inteiro = [&](const char *campo) {
        return linha ? q.field(QString::fromLatin1(campo)).asInteger() : 0;
    };

    idTributacao = inteiro("ID_TRIBUTACAO");
    descricao = texto("DESCRICAO");
    idCtiContrib = texto("ID_CTI_CONTRIB");
    idCtiNContrib = texto("ID_CTI_N_CONTRIB");
    CSTNFe = texto("CST_NFE");
    CSTCFe = texto("CST_CFE");
    CSOSNNFe = texto("CSOSN_NFE");
    CSOSNCFe = texto("CSOSN_CFE");
    CSTIPI = texto("CST_IPI");
    CENQ = texto("CENQ");
    // Here 0 is a possible value, so NULL needs its own mark, -1. gravar() stores that -1 as it
    // is, and both a NULL and a stored -1 load as "not set".
    EXTIPI = (linha && !q.field(QStringLiteral("EXT_IPI")).isNull()) ? inteiro("EXT_IPI") : -1;
    COFINS = decimal("COFINS");
    CSTCOFINS = texto("CST_COFINS");
    PIS = decimal("PIS");
    CSTPIS = texto("CST_PIS");
    MVA = moeda("MVA");
    CFOPPDV = texto("CFOP_PDV");
    CFOPNF = texto("CFOP_NF");
    idCtiPartilha = texto("ID_CTI_PARTILHA");
    idCtiFCP = texto("ID_CTI_FCP");
    IndEscala = texto("IND_ESCALA");
    CodBeneficioCFe = texto("COD_BENEFICIO_CFE");
    CodBeneficioNFe = texto("COD_BENEFICIO_NFE");
    aliqInterna = moeda("ALIQ_INTERNA");
    idMotivoDeso = inteiro("ID_MOTIVO_DESO");
    status = texto("STATUS");
    IPI = decimal("IPI");
    NatReceita = texto("NAT_RECEITA");
}

// Uses the newest active indicator as a template, so most settings come already filled in. When
// there is no active indicator, CarregaCampos leaves the fields unset and the new record starts
// empty.
void TIndicadorTributacao::novo()
{
    Query q(connection, QStringLiteral("select first 1 TIT.* from TB_INDICADOR_TRIBUTACAO TIT"
                                       " where TIT.STATUS = 'A' order by TIT.ID_TRIBUTACAO desc"));
    q.open();
    CarregaCampos(q);
    // These three lines must follow the load, which sets the same fields. If the template's key
    // were kept, gravar() would overwrite the template and not create a record.
    idTributacao = 0;
    descricao = QStringLiteral("Novo Indicador");
    status = QStringLiteral("A");
}

// The key is bound before CarregaCampos replaces it. Afterwards an idTributacao of 0 tells the
// caller that the row was not found; saving in that state would be handled as a new indicator.
void TIndicadorTributacao::consulta()
{
    Query q(connection, QStringLiteral("select * from TB_INDICADOR_TRIBUTACAO TIT"
                                       " where TIT.ID_TRIBUTACAO = :ID_TRIBUTACAO"));
    q.param(QStringLiteral("ID_TRIBUTACAO")).setInteger(idTributacao);
    q.open();
    // a key with no row leaves every property unset, the key included
    CarregaCampos(q);
}

// Validates first, then writes with one "update or insert" matched on the key. The message is
// cleared at the start, so a false result with an empty mensagemErro can only come from the
// database.
bool TIndicadorTributacao::gravar()
{
    mensagemErro.clear();
    const Currency zero;
    // The chain stops at the first problem, so the user gets one message at a time. A tax
    // percentage asks for its CST only when it reads above 0: COFINS "1,65" without a CST is
    // refused, "0" or an empty text passes.
    if (descricao.isEmpty())
        mensagemErro = QStringLiteral("Informe o campo Descrição.");
    else if (!CSTIPI.isEmpty() && CENQ.trimmed().isEmpty())
        mensagemErro = QStringLiteral("Foi informado o campo CST IPI.\rInforme também o CENQ.");
    else if (Percentual(IPI) > zero && CSTIPI.isEmpty())
        mensagemErro = QStringLiteral("Foi informado um percentual de IPI.\rInforme também o CST_IPI.");
    else if (Percentual(COFINS) > zero && CSTCOFINS.isEmpty())
        mensagemErro = QStringLiteral("O Campo COFINS foi informado.\rInforme também o CST COFINS.");
    else if (Percentual(PIS) > zero && CSTPIS.isEmpty())
        mensagemErro = QStringLiteral("O Campo PIS foi informado.\rInforme também o CST PIS.");
    else if (!CodBeneficioNFe.trimmed().isEmpty() && CodBeneficioNFe.size() < 8)
        mensagemErro = QStringLiteral("Informe o código do beneficiário NFe entre 8 e 10 caracteres.");
    else if (!CodBeneficioCFe.trimmed().isEmpty() && CodBeneficioCFe.size() < 8)
        mensagemErro = QStringLiteral("Informe o código do beneficiário CFe entre 8 e 10 caracteres.");
    if (!mensagemErro.isEmpty())
        return false;

    // A percentage that is not a number stops the save like any bad value (EConvertError).
    auto percentual = [](Query &q, const char *nome, const QString &texto) {
        // A blank percentage is stored as NULL. A text such as "abc" counts as 0 in the checks
        // above, so it gets this far and StrToCurr raises its error here, before the statement
        // runs and outside the try block below.
        if (texto.trimmed().isEmpty())
            q.param(QString::fromLatin1(nome)).setNull();
        else
            q.param(QString::fromLatin1(nome)).setCurrency(platform::StrToCurr(texto.trimmed()));
    };

    Query q(connection);
    q.setSql(QStringLiteral(
        "update or insert into TB_INDICADOR_TRIBUTACAO (ID_TRIBUTACAO, DESCRICAO, ID_CTI_CONTRIB, "
        "ID_CTI_N_CONTRIB, CST_NFE, CST_CFE, CSOSN_NFE, CSOSN_CFE, IPI, CST_IPI, CENQ, EXT_IPI, COFINS, "
        "CST_COFINS, PIS, CST_PIS, MVA, CFOP_PDV, CFOP_NF, ID_CTI_PARTILHA, ID_CTI_FCP, IND_ESCALA, "
        "COD_BENEFICIO_CFE, COD_BENEFICIO_NFE, ALIQ_INTERNA, ID_MOTIVO_DESO, STATUS, NAT_RECEITA) values "
        "(:ID_TRIBUTACAO, :DESCRICAO, :ID_CTI_CONTRIB, :ID_CTI_N_CONTRIB, :CST_NFE, :CST_CFE, :CSOSN_NFE, "
        ":CSOSN_CFE, :IPI, :CST_IPI, :CENQ, :EXT_IPI, :COFINS, :CST_COFINS, :PIS, :CST_PIS, :MVA, :CFOP_PDV, "
        ":CFOP_NF, :ID_CTI_PARTILHA, :ID_CTI_FCP, :IND_ESCALA, :COD_BENEFICIO_CFE, :COD_BENEFICIO_NFE, "
        ":ALIQ_INTERNA, :ID_MOTIVO_DESO, :STATUS, :NAT_RECEITA) matching (ID_TRIBUTACAO) "
        "returning ID_TRIBUTACAO"));
    // Key 0 is sent as it is for a new indicator. The "returning" clause gives back the key the
    // row really has, which is picked up after the execution.
    q.param(QStringLiteral("ID_TRIBUTACAO")).setInteger(idTributacao);
    // Stores an empty text as NULL, so "not set" has one form in the table and not two.
    auto texto = [&q](const char *nome, const QString &valor) {
        if (valor.isEmpty())
            q.param(QString::fromLatin1(nome)).setNull();
        else
            q.param(QString::fromLatin1(nome)).setString(valor);
    };
    texto("DESCRICAO", descricao);
    texto("ID_CTI_CONTRIB", idCtiContrib);
    texto("ID_CTI_N_CONTRIB", idCtiNContrib);
    texto("CST_NFE", CSTNFe);
    texto("CST_CFE", CSTCFe);
    texto("CSOSN_NFE", CSOSNNFe);
    texto("CSOSN_CFE", CSOSNCFe);
    percentual(q, "IPI", IPI);
    texto("CST_IPI", CSTIPI);
    texto("CENQ", CENQ);
    q.param(QStringLiteral("EXT_IPI")).setInteger(EXTIPI);
    percentual(q, "COFINS", COFINS);
    texto("CST_COFINS", CSTCOFINS);
    percentual(q, "PIS", PIS);
    texto("CST_PIS", CSTPIS);
    q.param(QStringLiteral("MVA")).setCurrency(MVA);
    texto("CFOP_PDV", CFOPPDV);
    texto("CFOP_NF", CFOPNF);
    texto("ID_CTI_PARTILHA", idCtiPartilha);
    texto("ID_CTI_FCP", idCtiFCP);
    texto("IND_ESCALA", IndEscala);
    texto("COD_BENEFICIO_CFE", CodBeneficioCFe);
    texto("COD_BENEFICIO_NFE", CodBeneficioNFe);
    q.param(QStringLiteral("ALIQ_INTERNA")).setCurrency(aliqInterna);
    // 0 means that no reason was chosen and becomes NULL, which CarregaCampos turns back into 0.
    if (idMotivoDeso == 0)
        q.param(QStringLiteral("ID_MOTIVO_DESO")).setNull();
    else
        q.param(QStringLiteral("ID_MOTIVO_DESO")).setInteger(idMotivoDeso);
    texto("STATUS", status);
    // Held as text but stored as an integer. "101" is stored as 101, blank as NULL, and a text
    // that is not a number as 0, without the exception that a bad percentage causes.
    if (NatReceita.trimmed().isEmpty())
        q.param(QStringLiteral("NAT_RECEITA")).setNull();
    else
        q.param(QStringLiteral("NAT_RECEITA")).setInteger(platform::StrToIntDef(NatReceita.trimmed(), 0));
    try {
        q.execute();
        // Takes the key from the returned row. For an existing indicator it is the same number;
        // for a new one it replaces the 0, so the next save updates this row.
        if (q.isOpen() && !q.eof())
            idTributacao = q.field(0).asInteger();
    } catch (const platform::db::DbError &) {
        return false;
    }
    return true;
}

// Key 0 is refused before the database is asked, because it belongs to a record that was never
// saved. A key that matches no row deletes nothing and still counts as success.
bool TIndicadorTributacao::excluir()
{
    if (idTributacao == 0) {
        mensagemErro = QStringLiteral("Nenhum ID informado");
        return false;
    }
    try {
        Query q(connection,
                QStringLiteral("delete from TB_INDICADOR_TRIBUTACAO where ID_TRIBUTACAO = :ID_TRIBUTACAO"));
        q.param(QStringLiteral("ID_TRIBUTACAO")).setInteger(idTributacao);
        q.execute();
    } catch (const platform::db::DbError &e) {
        // A foreign key violation means that other rows still point to this indicator, so the text
        // suggests inactivating it. The constant holds accented UTF-8 bytes, hence fromUtf8.
        if (e.contains(QStringLiteral("violation of FOREIGN KEY")))
            mensagemErro = QString::fromUtf8(kIndicadorEmUso);
        return false;
    }
    return true;
}

} // namespace tavil::backoffice
