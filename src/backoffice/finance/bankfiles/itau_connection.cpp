/*
 * Keeps the store's Itaú PIX connection: it reads, saves and deletes the configuration row, checks
 * what was typed and registers the store with the service. One TConfigConexaoItau carries the
 * values, filled from the stored row or from the company record. A registration takes the partner
 * values of LeParceiroItau, makes two requests, the second with the token of the first, and
 * returns new credentials, which reach the database only through GravaConfigConexaoItau. Save and
 * delete also switch the point-of-sale payment form on and off, each within one transaction.
 */
#include "backoffice/finance/bankfiles/itau_connection.h"

#include <functional>

#include <nlohmann/json.hpp>

#include "backoffice/finance/bankfiles/transaction_step.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/payments/itau_pix/itau_api.h"
#include "shared/routines/bank_api/json_fields.h"
#include "shared/routines/registrations/registration_lookups.h"
#include "shared/routines/settings/system_settings.h"
#include "shared/routines/text/documents.h"
#include "shared/routines/text/stored_secret.h"

namespace tavil::backoffice {

using platform::db::Query;
using platform::db::Transaction;

namespace {

const QString kSecao = QStringLiteral("CONEXAO_ITAU");

QString campo(const Query &q, const char *nome)
{
    return q.field(QString::fromLatin1(nome)).asString().trimmed();
}

// The JSON library works on UTF-8 and its dump throws on other bytes; toStdString gives UTF-8, so
// accented names pass.
std::string u8(const QString &t)
{
    return t.toStdString();
}

// The answers are read through the one bounded reading (nesting, numbers); an object or a list is no text.
using shared::json_campos::leJsonOuLanca;
using shared::json_campos::texto;

} // namespace

// Columns are read by name, so their order in the table does not matter. An empty table gives
// nullopt, which the caller can tell from a row with blank fields.
std::optional<TConfigConexaoItau> LeConfigConexaoItau(platform::db::Connection &conexao)
{
    Query q(conexao, QStringLiteral("select first 1 * from TB_CONFIG_CONEXAOITAU order by ID"));
    q.open();
    if (q.eof())
        return std::nullopt;
    TConfigConexaoItau c;
    c.usuario = campo(q, "USUARIO");
    // LeSegredo is the counterpart of the ProtegeSegredo used by the save; the raw column would
    // give the stored form and not the key.
    c.senha = shared::LeSegredo(q.field(QStringLiteral("SENHA")).asString());
    c.clientId = campo(q, "CLIENTID");
    c.cpfCnpj = campo(q, "CPFCNPJEMI");
    c.fantasia = campo(q, "FANTASIAEMI");
    c.cep = campo(q, "CEPEMI");
    c.logradouro = campo(q, "LOGRADOUROEMI");
    c.numero = campo(q, "NUMEROEMI");
    c.complemento = campo(q, "COMPLEEMI");
    c.bairro = campo(q, "BAIRROEMI");
    c.uf = campo(q, "UFEMI");
    c.municipio = campo(q, "MUNICIPIOEMI");
    c.email = campo(q, "EMAILEMI");
    c.telefone = campo(q, "TELEFONEEMI");
    c.emailAcesso = campo(q, "EMAILACESSO");
    return c;
}

// The credentials and emailAcesso stay empty, since nothing here fills them. The city is an inner
// join, so a company record without a matching city gives no row and leaves every field empty.
TConfigConexaoItau DadosEmitenteConexaoItau(platform::db::Connection &conexao)
{
    TConfigConexaoItau c;
    Query q(conexao,
            QStringLiteral("select first 1 cid.SIGLA_UF, cid.NOME as MUNICIPIO, emi.* from TB_EMITENTE emi "
                           "join TB_CIDADE_SIS cid on cid.ID_CIDADE = emi.ID_CIDADE"));
    q.open();
    if (q.eof())
        return c;
    c.cpfCnpj = campo(q, "CNPJ");
    c.fantasia = campo(q, "NOME_FANTA");
    c.cep = campo(q, "END_CEP");
    c.logradouro = campo(q, "END_LOGRAD");
    c.numero = campo(q, "END_NUMERO");
    c.complemento = campo(q, "END_COMPLE");
    c.bairro = campo(q, "END_BAIRRO");
    c.uf = campo(q, "SIGLA_UF");
    c.municipio = campo(q, "MUNICIPIO");
    c.email = campo(q, "EMAIL_CONT");
    c.telefone = campo(q, "DDD_COMER") + QLatin1Char(' ') + campo(q, "FONE_COMER");
    return c;
}

QStringList NomesMunicipiosDaUF(platform::db::Connection &conexao, const QString &uf)
{
    QStringList nomes;
    // A blank state returns before the lookup. Below, names are compared after trimming and with
    // case, and they keep the order of the lookup.
    if (uf.trimmed().isEmpty())
        return nomes;
    for (const auto &[id, nome] : shared::MunicipiosDaUF(conexao, uf.trimmed()))
        if (!nomes.contains(nome.trimmed()))
            nomes << nome.trimmed();
    return nomes;
}

// Blanks alone count as missing. GravaConfigConexaoItau does not repeat this check, so the caller
// makes it before saving.
bool CredenciaisPreenchidas(const TConfigConexaoItau &c)
{
    return !c.usuario.trimmed().isEmpty() && !c.senha.trimmed().isEmpty() && !c.clientId.trimmed().isEmpty();
}

bool GravaConfigConexaoItau(platform::db::Connection &conexao, const TConfigConexaoItau &c, QString *erro)
{
    // Each query gets &t, which ties it to this transaction; one created without it would not be
    // undone together with the others when a later step fails.
    return EmTransacao(conexao, erro, [&](Transaction &t) {
        // The plan keeps its key; a new one takes the generator's next value.
        Query existe(conexao,
                     QStringLiteral("select first 1 ID_PARCELA from TB_PARCELAMENTO where DESCRICAO = :D"),
                     &t);
        existe.param(QStringLiteral("D")).setString(kPlanoConexaoItau);
        existe.open();
        qint64 idParcela = 0;
        if (!existe.eof()) {
            idParcela = existe.field(0).asInt64();
        } else {
            // With the generator at 40 the new plan gets 41. Generators stand outside
            // transactions, so a save that is rolled back leaves a gap in the keys.
            Query g(conexao, QStringLiteral("select gen_id(GEN_TB_PARCELAMENTO_ID, 1) from RDB$DATABASE"),
                    &t);
            g.open();
            idParcela = g.field(0).asInt64();
        }
        existe.close();
        // The match is on DESCRICAO, and an update writes every listed column, ID_PARCELA
        // included. That is why the existing key is read first: a fresh one would change the key
        // of a plan that other rows may refer to.
        Query plano(
            conexao,
            QStringLiteral(
                "update or insert into TB_PARCELAMENTO (ID_PARCELA, DESCRICAO, N_PARCELAS, INTERVALO, "
                "ENTRADA, STATUS, ID_FMAPGTO, INTERVALO_VAR) values (:ID_PARCELA, :DESCRICAO, "
                ":N_PARCELAS, :INTERVALO, :ENTRADA, :STATUS, :ID_FMAPGTO, :INTERVALO_VAR) matching "
                "(DESCRICAO)"),
            &t);
        plano.param(QStringLiteral("ID_PARCELA")).setInteger(idParcela);
        plano.param(QStringLiteral("DESCRICAO")).setString(kPlanoConexaoItau);
        plano.param(QStringLiteral("N_PARCELAS")).setInteger(1);
        plano.param(QStringLiteral("INTERVALO")).setInteger(1);
        plano.param(QStringLiteral("ENTRADA")).setString(QStringLiteral("N"));
        plano.param(QStringLiteral("STATUS")).setString(QStringLiteral("A"));
        plano.param(QStringLiteral("ID_FMAPGTO")).setInteger(11);
        plano.param(QStringLiteral("INTERVALO_VAR")).setString(QStringLiteral("001"));
        plano.execute();

        Query cfg(
            conexao,
            QStringLiteral(
                "update or insert into TB_CONFIG_CONEXAOITAU (ID, USUARIO, SENHA, CLIENTID, CPFCNPJEMI, "
                "FANTASIAEMI, CEPEMI, LOGRADOUROEMI, NUMEROEMI, COMPLEEMI, BAIRROEMI, UFEMI, EMAILEMI, "
                "TELEFONEEMI, EMAILACESSO, MUNICIPIOEMI) values (:ID, :USUARIO, :SENHA, :CLIENTID, "
                ":CPFCNPJEMI, :FANTASIAEMI, :CEPEMI, :LOGRADOUROEMI, :NUMEROEMI, :COMPLEEMI, "
                ":BAIRROEMI, :UFEMI, :EMAILEMI, :TELEFONEEMI, :EMAILACESSO, :MUNICIPIOEMI) matching "
                "(ID)"),
            &t);
        // With the fixed ID and the match on it, a second save overwrites row 1 and adds no other.
        cfg.param(QStringLiteral("ID")).setInteger(1);
        cfg.param(QStringLiteral("USUARIO")).setString(c.usuario.trimmed());
        // Trimmed before it is protected, because blanks around the key can no longer be cut off
        // from the protected text.
        cfg.param(QStringLiteral("SENHA")).setString(shared::ProtegeSegredo(c.senha.trimmed()));
        // trimmed() cuts only at the ends, so line breaks inside a pasted id are taken out first:
        // "ab", a line break and "cd" are stored as "abcd".
        QString clientId = c.clientId;
        clientId.replace(QLatin1Char('\r'), QString()).replace(QLatin1Char('\n'), QString());
        cfg.param(QStringLiteral("CLIENTID")).setString(clientId.trimmed());
        // The names here must match the parameters of the statement above. A new column goes into
        // its column list, its values and this table; values are stored as typed and trimmed when
        // campo reads them.
        const std::pair<const char *, QString> campos[] = {{"CPFCNPJEMI", c.cpfCnpj},
                                                           {"FANTASIAEMI", c.fantasia},
                                                           {"CEPEMI", c.cep},
                                                           {"LOGRADOUROEMI", c.logradouro},
                                                           {"NUMEROEMI", c.numero},
                                                           {"COMPLEEMI", c.complemento},
                                                           {"BAIRROEMI", c.bairro},
                                                           {"UFEMI", c.uf},
                                                           {"EMAILEMI", c.email},
                                                           {"TELEFONEEMI", c.telefone},
                                                           {"EMAILACESSO", c.emailAcesso},
                                                           {"MUNICIPIOEMI", c.municipio}};
        for (const auto &[nome, valor] : campos)
            cfg.param(QString::fromLatin1(nome)).setString(valor);
        cfg.execute();

        // Found by kFormaConexaoItau, not by the plan's description. An update that matches no row
        // is no error in SQL, so the configuration is saved even where this form does not exist.
        Query forma(conexao,
                    QStringLiteral("update TB_FORMA_PAGTO_NFCE set STATUS = 'A' where DESCRICAO = :D"), &t);
        forma.param(QStringLiteral("D")).setString(kFormaConexaoItau);
        forma.execute();
    });
}

bool ExcluiConfigConexaoItau(platform::db::Connection &conexao, QString *erro)
{
    return EmTransacao(conexao, erro, [&](Transaction &t) {
        // No condition: every row goes, also one with an ID other than 1. The instalment plan
        // stays in TB_PARCELAMENTO, where the next save finds it and keeps its key.
        Query d(conexao, QStringLiteral("delete from TB_CONFIG_CONEXAOITAU"), &t);
        d.execute();
        // Without credentials the till cannot take this payment form.
        Query forma(conexao,
                    QStringLiteral("update TB_FORMA_PAGTO_NFCE set STATUS = 'I' where DESCRICAO = :D"), &t);
        forma.param(QStringLiteral("D")).setString(kFormaConexaoItau);
        forma.execute();
    });
}

std::optional<TFalhaConexaoItau> ValidaEnvioRegistro(const TConfigConexaoItau &c)
{
    // Runs in parallel with `mensagens`: the same index gives the value, the field name and the
    // message, so a new field needs an entry in both and a higher loop bound. The order decides
    // what is reported: with fantasia and email both blank, only "fantasia" comes back.
    const std::pair<QString, QString> exigidos[] = {
        {c.cpfCnpj, QStringLiteral("cpfCnpj")},
        {c.fantasia, QStringLiteral("fantasia")},
        {c.email, QStringLiteral("email")},
        {c.emailAcesso, QStringLiteral("emailAcesso")},
    };
    const QString mensagens[] = {
        QStringLiteral("Favor informe um CPF ou CNPJ.\rVerifique os dados."),
        QStringLiteral("Favor informe um Nome Fantasia.\rVerifique os dados."),
        QStringLiteral("Favor informe um e-mail.\rVerifique os dados."),
        QStringLiteral("Favor informe um e-mail para acesso.\rVerifique os dados."),
    };
    for (int i = 0; i < 4; ++i)
        if (exigidos[i].first.trimmed().isEmpty())
            return TFalhaConexaoItau{mensagens[i], exigidos[i].second};
    return std::nullopt;
}

TRegraCep SaiCep(const QString &cep)
{
    TRegraCep r;
    // A blank CEP is not an error here: message and state both stay empty. A filled one without a
    // known state gives the message and an empty state.
    if (cep.trimmed().isEmpty())
        return r;
    r.uf = shared::UfDoCep(cep);
    if (r.uf.isEmpty())
        r.mensagem = QStringLiteral("CEP inválido.");
    return r;
}

// Stays silent while there is nothing to compare: no state chosen, or a CEP without a single
// digit, such as an edit mask holding only its "-". Only a filled pair that disagrees gives the
// message.
QString SaiUf(const QString &cep, const QString &uf)
{
    bool temDigitos = false;
    for (const QChar ch : cep)
        temDigitos = temDigitos || ch.isDigit();
    if (uf.trimmed().isEmpty() || !temDigitos || shared::CepPertenceUF(cep, uf))
        return {};
    return QStringLiteral("Estado errado para o CEP do endereço principal: ") + uf + QLatin1Char('.');
}

TParceiroItau LeParceiroItau()
{
    TParceiroItau p;
    // "S" or "s", with or without blanks around it, selects the test keys; any other text selects
    // the production ones.
    const bool teste =
        shared::LeConfiguracaoInstalacao(QStringLiteral("CONFIG"), QStringLiteral("MODO_DIAGNOSTICO"))
            .trimmed()
            .toUpper() == QLatin1String("S");
    // Taken before the branch, as EnderecoConexaoItau is asked in the same way for both modes.
    p.endereco = shared::pix::EnderecoConexaoItau();
    if (teste) {
        p.chaveAcesso =
            shared::LeConfiguracaoInstalacao(kSecao, QStringLiteral("CHAVE_PARCEIRO_HOMOLOGACAO")).trimmed();
        // idPapelUsuario is not set in this branch; left empty, it makes CorpoRegistroItau leave
        // "user_role_id" out.
        p.idProdutoPdv =
            shared::LeConfiguracaoInstalacao(kSecao, QStringLiteral("ID_PRODUTO_PDV_HOMOLOGACAO")).trimmed();
    } else {
        p.chaveAcesso = shared::LeConfiguracaoInstalacao(kSecao, QStringLiteral("CHAVE_PARCEIRO")).trimmed();
        p.idProdutoPdv = shared::LeConfiguracaoInstalacao(kSecao, QStringLiteral("ID_PRODUTO_PDV")).trimmed();
        p.idPapelUsuario =
            shared::LeConfiguracaoInstalacao(kSecao, QStringLiteral("ID_PAPEL_USUARIO")).trimmed();
    }
    return p;
}

QByteArray CorpoRegistroItau(const TConfigConexaoItau &c, const QString &idPapelUsuario)
{
    // ordered_json writes the keys in the order they are added here, where the library's plain
    // json type would sort them by name.
    nlohmann::ordered_json j;
    j["customer_email"] = u8(c.email);
    j["customer_name"] = u8(c.fantasia);
    // The key is left out altogether when there is no role, not sent as an empty text.
    if (!idPapelUsuario.isEmpty())
        j["user_role_id"] = u8(idPapelUsuario);
    j["store_city"] = u8(c.municipio);
    j["store_cnpj_cpf"] = u8(c.cpfCnpj);
    j["store_name"] = u8(c.fantasia);
    j["store_neighborhood"] = u8(c.bairro);
    j["store_pos_names"] = nlohmann::json::array({"Caixa1"});
    j["store_postal_code"] = u8(c.cep);
    j["store_reference"] = u8(c.complemento);
    j["store_state"] = u8(c.uf);
    j["store_street"] = u8(c.logradouro);
    j["store_street_number"] = u8(c.numero);
    j["terms_accepted"] = true;
    j["user_email"] = u8(c.emailAcesso);
    // A store that registers for the first time may have no usuario yet; the access e-mail then
    // stands in for the name.
    j["user_full_name"] = u8(c.usuario.trimmed().isEmpty() ? c.emailAcesso : c.usuario);
    // A password made only of blanks goes out as an empty text; any other is sent exactly as
    // typed, without trimming.
    j["user_password"] = u8(c.senha.trimmed().isEmpty() ? QString() : c.senha);
    j["user_phone"] = u8(c.telefone);
    return QByteArray::fromStdString(j.dump());
}

// The required fields are not checked here, so ValidaEnvioRegistro comes first. Every failure on
// the way ends in nullopt, and `c` is left as it was: the caller takes the new credentials from
// the result.
std::optional<TCredenciaisItau> RegistraConexaoItau(const TConfigConexaoItau &c,
                                                    const TParceiroItau &parceiro)
{
    shared::pix::TAPI autorizacao;
    autorizacao.Method = QStringLiteral("POST");
    autorizacao.URL = parceiro.endereco + QStringLiteral("/pdvsysauth");
    nlohmann::ordered_json pedido;
    pedido["access_key"] = u8(parceiro.chaveAcesso);
    pedido["pos_product_id"] = u8(parceiro.idProdutoPdv);
    autorizacao.Json = QByteArray::fromStdString(pedido.dump());
    const QString respostaAut = autorizacao.APIEnv();
    if (respostaAut.isEmpty())
        return std::nullopt;
    QString token;
    try {
        token = texto(leJsonOuLanca(respostaAut.toUtf8()), "access_token");
    } catch (const std::exception &) {
        shared::pix::TAPI::TrataErro(QStringLiteral("A resposta da Conexão Itaú não é um documento JSON."));
        return std::nullopt;
    }
    // Reached when the answer was read as JSON but gave no token. It has its own message, apart
    // from the one for an answer that cannot be read, and no registration is sent without a token.
    if (token.isEmpty()) {
        shared::pix::TAPI::TrataErro(QStringLiteral("A Conexão Itaú não devolveu a autorização."));
        return std::nullopt;
    }

    shared::pix::TAPI registro;
    registro.Method = QStringLiteral("POST");
    registro.URL = parceiro.endereco + QStringLiteral("/registration/pub");
    registro.AccessToken = token;
    registro.Json = CorpoRegistroItau(c, parceiro.idPapelUsuario);
    const QString resposta = registro.APIEnv();
    if (resposta.isEmpty())
        return std::nullopt;
    try {
        const auto j = leJsonOuLanca(resposta.toUtf8());
        TCredenciaisItau cred;
        cred.usuario = texto(j, "customer_access_key");
        cred.senha = texto(j, "customer_secret_key");
        const auto ids = j.find("client_ids");
        // Only the first entry counts: [{"client_id":"abc"}] gives "abc". The checks run from left
        // to right and must come before front(), which is undefined on an empty array; a missing,
        // empty or differently shaped list leaves clientId empty for the test below.
        if (ids != j.end() && ids->is_array() && !ids->empty() && ids->front().is_object())
            cred.clientId = texto(ids->front(), "client_id");
        if (cred.usuario.isEmpty())
            return std::nullopt;
        // The access key alone is not handed back: CredenciaisPreenchidas asks for all three
        // values, so the user is sent to fetch the client id elsewhere.
        if (cred.clientId.isEmpty()) {
            shared::pix::MensagemAtencao(QStringLiteral(
                "A Conexão Itaú não devolveu o Client ID do cadastro. Verifique seu e-mail ou acesse o "
                "portal da Conexão Itaú."));
            return std::nullopt;
        }
        return cred;
    } catch (const std::exception &) {
        shared::pix::TAPI::TrataErro(QStringLiteral("A resposta da Conexão Itaú não é um documento JSON."));
        return std::nullopt;
    }
}

} // namespace tavil::backoffice
