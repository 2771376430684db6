/*
 * Loads a customer's registration from its tables into one record of named columns and gives typed
 * access to them. CarregaCliente reads the main row first, then adds the state, the extra data,
 * the addresses and the references with further queries; NovoCliente starts instead from defaults
 * and the location found in V_EMITENTE. Current values live in campos and the values as read in
 * carregados, so a change is found by comparing the two.
 */
#include "backoffice/registrations/customers/customer_record.h"

#include "platform/db/query.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice {

using platform::Currency;
using platform::db::Connection;
using platform::db::Query;

namespace {

// Left joins keep the customer's row even when a detail row is missing. The legal person's photo
// gets the alias FOTOPJ so that it does not share the name FOTO with the natural person's.
const QString kConsultaCliente = QStringLiteral(
    "select TBC.*, CPF.*, CPJ.ID_CLIENTE, CPJ.CNPJ, CPJ.NOME_FANTA, CPJ.INSC_ESTAD, CPJ.INSC_MUNIC, "
    "CPJ.SOC_GERENTE, CPJ.IND_IE_DEST, CPJ.INSC_SUFRAMA, CPJ.DT_ABERTURA, CPJ.FOTO AS FOTOPJ, TCA.* "
    "from TB_CLIENTE TBC "
    "left join TB_CLI_PF CPF on CPF.ID_CLIENTE = TBC.ID_CLIENTE "
    "left join TB_CLI_PJ CPJ on CPJ.ID_CLIENTE = TBC.ID_CLIENTE "
    "left join TB_CLI_PF_ADICIONAIS TCA on TCA.ID_CLIENTE = TBC.ID_CLIENTE "
    "where TBC.ID_CLIENTE = :ID_CLIENTE");

} // namespace

namespace {

QVariantMap linha(const Query &q)
{
    return LinhaPorNome(q);
}

void leEnderecos(Connection &conexao, TCadastroCliente &c)
{
    for (const TEnderecoCliente &e :
         shared::LeEnderecosComplementares(conexao, shared::DonoEndereco::Cliente, c.id)) {
        // The first address of type 1 becomes the billing address, and later ones are ignored once
        // idEndCmpl is set. Each address of type 2 is kept for delivery, and other types are
        // skipped.
        if (e.idTipoEnd == 1) {
            if (c.cobranca.idEndCmpl == 0)
                c.cobranca = e;
        } else if (e.idTipoEnd == 2) {
            c.entregas.push_back(e);
        }
    }
}

void leReferencias(Connection &conexao, TCadastroCliente &c)
{
    Query q(conexao, QStringLiteral("select REFERENCIA, DDD_REFER, FONE from TB_CLI_REFERENCIA "
                                    "where ID_CLIENTE = :ID order by ID_CLI_REFERENCIA"));
    q.param(QStringLiteral("ID")).setInteger(c.id);
    for (q.open(); !q.eof(); q.next())
        c.referencias.push_back({q.field(0).asString(), q.field(1).asString(), q.field(2).asString()});
}

void leAdicional(Connection &conexao, TCadastroCliente &c)
{
    Query q(conexao, QStringLiteral("select ADICIONAL1, ADICIONAL2, ID_ESTRANG from TB_CLI_ADICIONAL "
                                    "where ID_CLIENTE = :ID"));
    q.param(QStringLiteral("ID")).setInteger(c.id);
    q.open();
    // Having no row is accepted: adicional then stays as it was.
    if (q.eof())
        return;
    c.adicional = linha(q);
}

} // namespace

namespace {

std::optional<Currency> comoMoeda(const QVariant &valor)
{
    return ValorComoMoeda(valor);
}

} // namespace

bool TReferenciaCliente::vazia() const
{
    return referencia.trimmed().isEmpty() && ddd.trimmed().isEmpty() && fone.trimmed().isEmpty();
}

QString TCadastroCliente::texto(const QString &coluna) const
{
    return campos.value(coluna).toString();
}

// A missing or null column gives 0, which the checks treat as nothing chosen.
int TCadastroCliente::inteiro(const QString &coluna) const
{
    return campos.value(coluna).toInt();
}

QDate TCadastroCliente::data(const QString &coluna) const
{
    return campos.value(coluna).toDate();
}

std::optional<Currency> TCadastroCliente::moeda(const QString &coluna) const
{
    return comoMoeda(campos.value(coluna));
}

std::optional<Currency> TCadastroCliente::moedaCarregada(const QString &coluna) const
{
    return comoMoeda(carregados.value(coluna));
}

void TCadastroCliente::defineMoeda(const QString &coluna, std::optional<Currency> valor)
{
    // The amount is kept as plain text, not as a floating-point number; no amount stores an
    // invalid variant, which differs from zero.
    campos.insert(coluna, valor ? QVariant(valor->toPlainString()) : QVariant());
}

QString DigitosDocumento(const TCadastroCliente &cliente)
{
    return shared::ApenasNumeros(cliente.documento);
}

// A customer without a document counts as a natural person, like one with 11 digits; 14 digits or
// state "EX" give false.
bool GravaComoPessoaFisica(const TCadastroCliente &cliente)
{
    const qsizetype digitos = DigitosDocumento(cliente).size();
    return cliente.uf != QLatin1String("EX") && (digitos == 11 || digitos == 0);
}

QString UfDoMunicipio(Connection &conexao, int idCidade)
{
    if (idCidade <= 0)
        return QString();
    Query q(conexao, QStringLiteral("select SIGLA_UF from TB_CIDADE_SIS where ID_CIDADE = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idCidade);
    q.open();
    return q.eof() ? QString() : q.field(0).asString().trimmed();
}

TCadastroCliente NovoCliente(Connection &conexao, const QDate &hoje)
{
    TCadastroCliente c;
    c.define(QStringLiteral("ID_PAIS"), 1058);
    c.define(QStringLiteral("DT_CADASTRO"), hoje);
    c.define(QStringLiteral("STATUS"), QStringLiteral("A"));
    c.define(QStringLiteral("CASA_PROPR"), QStringLiteral("N"));
    c.define(QStringLiteral("CASA_FINAN"), QStringLiteral("N"));
    c.define(QStringLiteral("PERFIL_DE_RISCO"), QStringLiteral("N"));
    Query loja(conexao, QStringLiteral("select first 1 END_CEP, ID_CIDADE from V_EMITENTE"));
    loja.open();
    if (!loja.eof()) {
        c.define(QStringLiteral("END_CEP"), loja.field(0).asVariant());
        c.define(QStringLiteral("ID_CIDADE"), loja.field(1).asVariant());
        // The state is looked up from the same municipality, so the two agree from the start.
        c.uf = UfDoMunicipio(conexao, loja.field(1).asInteger());
    }
    return c;
}

std::optional<TCadastroCliente> CarregaCliente(Connection &conexao, int idCliente)
{
    Query q(conexao, kConsultaCliente);
    q.param(QStringLiteral("ID_CLIENTE")).setInteger(idCliente);
    q.open();
    if (q.eof())
        return std::nullopt;
    TCadastroCliente c;
    c.id = idCliente;
    c.campos = linha(q);
    q.close();
    // The photo of a natural person is in TB_CLI_PF, of a legal person in TB_CLI_PJ.
    const bool temCnpj = c.campos.value(QStringLiteral("CNPJ")).isValid();
    c.foto = (temCnpj ? c.campos.value(QStringLiteral("FOTOPJ")) : c.campos.value(QStringLiteral("FOTO")))
                 .toByteArray();
    c.campos.remove(QStringLiteral("FOTO"));
    c.campos.remove(QStringLiteral("FOTOPJ"));
    // Snapshot for later comparisons, taken after the photos are removed so that it holds no
    // images and equals campos at this point.
    c.carregados = c.campos;
    c.documento = temCnpj ? c.texto(QStringLiteral("CNPJ")) : c.texto(QStringLiteral("CPF"));
    c.documentoCarregado = c.documento;
    const QString indicador = c.texto(QStringLiteral("IND_IE_DEST")).trimmed();
    // Other stored values leave indicadorIE at its initial value.
    if (indicador == QLatin1String("1") || indicador == QLatin1String("2") || indicador == QLatin1String("9"))
        c.indicadorIE = indicador;
    // Needs campos to be filled already, since the state is looked up through ID_CIDADE; without a
    // municipality it is empty.
    c.uf = UfDoMunicipio(conexao, c.inteiro(QStringLiteral("ID_CIDADE")));
    leAdicional(conexao, c);
    leEnderecos(conexao, c);
    leReferencias(conexao, c);
    return c;
}

} // namespace tavil::backoffice
