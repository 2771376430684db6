/*
 * Asks the Verikon service for the registry data of one document and turns the JSON answer first
 * into captioned fields and then into record columns. Control runs in three steps:
 * EnviaConsultaVerikon posts the digits and gives back the body, LeRetornoVerikon parses that body
 * into a TRetornoVerikon, and UtilizaDadosVerikon maps its captions onto column names. The
 * captions are the contract between the last two steps, so one renamed in the reader alone leaves
 * its column empty. No state is kept between calls, and the database is read just to find the
 * municipality.
 */
#include "backoffice/registrations/registry_lookups/verikon.h"

#include <QDate>
#include <QLocale>

#include <nlohmann/json.hpp>

#include "platform/db/query.h"
#include "platform/net/http_client.h"
#include "shared/routines/bank_api/json_fields.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice {

using Json = nlohmann::json;

namespace {

// The answer through the one bounded reading (nesting, numbers); unreadable reads as nothing.
Json le(const QString &texto)
{
    // A failed reading yields a discarded value. It is not an object, so membroDe finds nothing in
    // it and leValor needs no separate check.
    Json j;
    QString erro;
    return shared::json_campos::leJsonSimples(texto.toUtf8(), j, erro) ? j : Json(Json::value_t::discarded);
}

// Scalars become plain text; objects, arrays and null give an empty string. Integers are tested
// before other numbers because is_number() is true for them too: taken as qint64, a long code
// keeps its exact digits instead of passing through a double. The 'f' format keeps exponents out
// of the text.
QString comoTexto(const Json &v)
{
    if (v.is_string())
        return QString::fromStdString(v.get<std::string>());
    if (v.is_number_integer())
        return QString::number(v.get<qint64>());
    if (v.is_number())
        return QString::number(v.get<double>(), 'f', -1);
    if (v.is_boolean())
        return v.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    return {};
}

// Absent, null and "not an object" all come back as nullptr, so readers treat them alike. The
// pointer leads into the parsed tree and is valid no longer than that tree.
const Json *membroDe(const Json &o, const QString &nome)
{
    if (!o.is_object())
        return nullptr;
    const auto it = o.find(nome.toStdString());
    return it == o.end() || it->is_null() ? nullptr : &*it;
}

// With an index, a null takes the value before it: for ["a", null, "c"] index 1 gives "a" and
// index 2 gives "c". An index past the end gives empty text and not the last element, so for ["a"]
// index 1 is empty.
QString leValor(const Json &raiz, const QString &chave, const QString &membro = {}, int indice = -1)
{
    const Json *v = membroDe(raiz, chave);
    if (!v)
        return {};
    // A negative index means the key holds a plain value or an object. An object read without a
    // member name gives empty text, since comoTexto has none for it.
    if (indice < 0) {
        if (membro.isEmpty())
            return comoTexto(*v);
        const Json *m = membroDe(*v, membro);
        return m ? comoTexto(*m) : QString();
    }
    if (!v->is_array() || indice >= int(v->size()))
        return {};
    QString mantido;
    for (int i = 0; i <= indice; ++i) {
        const Json &elemento = (*v)[size_t(i)];
        // Without a member the element itself is the value; its null is tested here because
        // membroDe, which drops nulls, is not called on that path.
        const Json *valor =
            membro.isEmpty() ? (elemento.is_null() ? nullptr : &elemento) : membroDe(elemento, membro);
        if (valor)
            mantido = comoTexto(*valor);
    }
    return mantido;
}

// "a;b;c" gives "b" and "a" gives an empty string; a third address is read by neither of the two
// helpers.
QString segundoEmail(const QString &lista)
{
    const QStringList partes = lista.split(QLatin1Char(';'));
    return partes.size() < 2 ? QString() : partes[1];
}

QString primeiroEmail(const QString &lista)
{
    return lista.section(QLatin1Char(';'), 0, 0);
}

// Splits a phone as shown into area code and number, after dropping the blanks FormataTelefone put
// in: "11 98765 4321" gives "11" and "987654321". An empty phone inserts two empty strings, so
// both columns are still present in the map.
void telefone(QVariantMap &c, const QString &ddd, const QString &fone, const QString &mostrado)
{
    const QString digitos = shared::ApenasNumeros(mostrado);
    c.insert(ddd, digitos.left(2));
    c.insert(fone, digitos.mid(2));
}

} // namespace

QString UrlConsultaVerikon(const TServicosConsulta &s)
{
    QString base = (s.verikonHomologacao ? s.urlVerikonHomologacao : s.urlVerikon).trimmed();
    // The path begins with a slash, so trailing ones are removed from the base first; a base
    // ending in two loses both, and an empty base ends the loop at once.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + (s.verikonHomologacao ? QStringLiteral("/api/homolog/verikon/consulta")
                                        : QStringLiteral("/api/verikon/consulta"));
}

// Reducing both values to digits also means that nothing in them needs JSON escaping: "12.345-6"
// goes out as "123456".
QByteArray CorpoConsultaVerikon(const QString &cnpjEmitente, const QString &documento)
{
    // Written by hand to keep the service's layout; both values are digits only.
    return QByteArray("{\"documento\": \"") + shared::ApenasNumeros(documento).toUtf8() +
           QByteArray("\",\"emitente\": \"") + shared::ApenasNumeros(cnpjEmitente).toUtf8() +
           QByteArray("\"}");
}

QString EnviaConsultaVerikon(const QString &cnpjEmitente, const QString &documento,
                             const TServicosConsulta &s)
{
    platform::net::HttpClientOptions opcoes;
    // Must be set before the client is built, because the options are handed to its constructor.
    opcoes.extraCaFile = s.arquivoCAs;
    platform::net::HttpClient http(opcoes);
    const auto r = http.post(UrlConsultaVerikon(s), CorpoConsultaVerikon(cnpjEmitente, documento),
                             {{"Content-Type", "application/json"}, {"Content-Encoding", "utf-8"}});
    if (r.status >= 200 && r.status < 300)
        return QString::fromUtf8(r.body);
    // These statuses carry a body from which LeRetornoVerikon can take a message. The empty text
    // returned for the others cannot be parsed there and ends in the unreadable-answer message.
    if (r.status == 400 || r.status == 402)
        return QString::fromUtf8(r.body);
    return {};
}

// Parses the whole answer on each call. LeRetornoVerikon, which reads many fields, parses once and
// calls leValor on the tree instead.
QString LeValorJson(const QString &resposta, const QString &chave, const QString &membro, int indice)
{
    return leValor(le(resposta), chave, membro, indice);
}

// Rearranges by position, so the text must start as yyyy-MM-dd; a time after it is ignored. The
// dd/MM/yyyy result is the form UtilizaDadosVerikon parses back for the birth date.
QString FormataData(const QString &t)
{
    if (t.isEmpty())
        return {};
    return t.mid(8, 2) + QLatin1Char('/') + t.mid(5, 2) + QLatin1Char('/') + t.left(4);
}

// "12345678" becomes "12345-678". Empty text stays empty, so no lone hyphen is shown.
QString FormataCEP(const QString &t)
{
    return t.isEmpty() ? QString() : t.left(5) + QLatin1Char('-') + t.mid(5, 3);
}

// "11987654321" becomes "11 98765 4321" and "1133334444" becomes "11 3333 4444". A type other than
// MOVEL, FIXO or empty gives an empty string, so that phone is left out.
QString FormataTelefone(const QString &t, const QString &tipoFone)
{
    if (t.isEmpty())
        return {};
    // A company's phones carry no type: an eleven-digit one is a mobile and keeps its last digit.
    if (tipoFone == QLatin1String("MOVEL") || (tipoFone.isEmpty() && t.size() == 11))
        return t.left(2) + QLatin1Char(' ') + t.mid(2, 5) + QLatin1Char(' ') + t.mid(7, 4);
    if (tipoFone.isEmpty() || tipoFone == QLatin1String("FIXO"))
        return t.left(2) + QLatin1Char(' ') + t.mid(2, 4) + QLatin1Char(' ') + t.mid(6, 4);
    return {};
}

// The point becomes a comma first, so that one test finds either separator. Text without a
// separator is taken to hold cents in its last two digits: "123450" becomes "1234,50" and is
// returned as "1.234,50". "1234.5" reaches the same result through its own separator.
QString FormataValor(const QString &t)
{
    if (t.isEmpty())
        return {};
    QString v = t;
    v.replace(QLatin1Char('.'), QLatin1Char(','));
    if (!v.contains(QLatin1Char(',')))
        v.insert(qMax<qsizetype>(0, v.size() - 2), QLatin1Char(','));
    bool ok = false;
    const double numero = QString(v).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok)
        return v;
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(numero, 'f', 2);
}

// Text other than "R" passes through unchanged, so a type already spelled out is kept.
// ConversaoSexo treats unknown codes the same way.
QString ConversaoTipo(const QString &t)
{
    return t == QLatin1String("R") ? QStringLiteral("RUA") : t;
}

QString ConversaoSexo(const QString &t)
{
    if (t == QLatin1String("F"))
        return QStringLiteral("FEMININO");
    if (t == QLatin1String("M"))
        return QStringLiteral("MASCULINO");
    return t;
}

// Two checks act in turn: the raw text decides whether the data may be used and what is said, then
// the parsed tree decides whether there is a view at all. A 402 answer that parses is therefore
// still shown, with its msg and with `utilizar` false, and its fields are filled from whatever it
// carries.
TRetornoVerikon LeRetornoVerikon(const QString &documento, const QString &resposta)
{
    TRetornoVerikon r;
    // Counts characters, not digits, so a CNPJ must arrive without punctuation; a text of another
    // length is read as a person's document.
    r.pessoaJuridica = documento.size() == 14;
    // Looked for in the raw text, with no blank after the colon, because EnviaConsultaVerikon
    // hands on the body without the HTTP status.
    const bool status402 = resposta.contains(QLatin1String("\"status\":402"));
    const Json raiz = le(resposta);
    if (!resposta.startsWith(QLatin1Char('{')) || status402) {
        r.utilizar = false;
        if (status402)
            r.mensagem = leValor(raiz, QStringLiteral("msg"));
        else
            r.mensagem = resposta;
    }
    // Replaces a message set above: an empty answer or a plain-text error ends here, before any
    // field is filled.
    if (!raiz.is_object()) {
        r.exibir = false;
        r.utilizar = false;
        r.mensagem = QStringLiteral("Não foi possível ler a resposta da consulta de dados do documento.");
        return r;
    }
    r.exibir = true;
    // The tree is parsed once and captured by reference for all the fields. The keys are plain
    // ASCII, which is why a Latin-1 conversion is enough.
    const auto v = [&raiz](const char *chave, const char *membro = "", int indice = -1) {
        return leValor(raiz, QLatin1String(chave), QLatin1String(membro), indice);
    };
    const Json *creditos = membroDe(raiz, QStringLiteral("creditos"));
    // Missing or non-numeric credits count as zero: 12.5 gives "Saldo R$ 12,50" and an absent
    // value gives "Saldo R$ 0,00".
    r.saldo = QStringLiteral("Saldo R$ ") +
              QString::number(creditos && creditos->is_number() ? creditos->get<double>() : 0.0, 'f', 2)
                  .replace(QLatin1Char('.'), QLatin1Char(','));
    auto &c = r.campos;
    // Shared by both kinds of document. It reads the first address of the list; without a list the
    // captions are still inserted, with empty text.
    const auto endereco = [&] {
        c.insert(QStringLiteral("Tipo"), ConversaoTipo(v("enderecos", "tipoLogradouro", 0)));
        c.insert(QStringLiteral("Logradouro"), v("enderecos", "logradouro", 0));
        c.insert(QStringLiteral("Número"), v("enderecos", "numero", 0));
        c.insert(QStringLiteral("Complemento"), v("enderecos", "complemento", 0));
        c.insert(QStringLiteral("Bairro"), v("enderecos", "bairro", 0));
        c.insert(QStringLiteral("Cidade"), v("enderecos", "cidade", 0));
        c.insert(QStringLiteral("UF"), v("enderecos", "uf", 0));
        c.insert(QStringLiteral("CEP"), FormataCEP(v("enderecos", "cep", 0)));
    };
    // The first address goes in even when empty, so [null, "b"] gives ";b" and segundoEmail still
    // finds "b" in second place. Later ones are skipped when empty, so a single e-mail gets no
    // trailing separator.
    QString emails = v("emails", "", 0);
    for (int i = 1; i <= 2; ++i) {
        const QString e = v("emails", "", i);
        if (!e.isEmpty())
            emails += QLatin1Char(';') + e;
    }
    c.insert(QStringLiteral("E-mails"), emails);
    if (r.pessoaJuridica) {
        c.insert(QStringLiteral("RazaoSocial"), v("razaoSocial"));
        c.insert(QStringLiteral("Nome Fantasia"), v("nomeFantasia"));
        c.insert(QStringLiteral("Data Abertura"), FormataData(v("dataAbertura")));
        c.insert(QStringLiteral("Situação Cadastral"), v("situacaoCadastral"));
        c.insert(QStringLiteral("Data Sit. Cadastral"), FormataData(v("dataSituacaoCadastral")));
        c.insert(QStringLiteral("CNAE Principal"), v("cnaePrincipal"));
        c.insert(QStringLiteral("Descrição CNAE Principal"), v("descricaoCnaePrincipal"));
        c.insert(QStringLiteral("CNAE Secund."), v("cnaeSecundario"));
        c.insert(QStringLiteral("Descrição CNAE Secundário"), v("descricaoCnaeSecundario"));
        c.insert(QStringLiteral("Natureza Jurídica"), v("naturezaJuridica"));
        c.insert(QStringLiteral("Descrição Natureza Jurídica"), v("descricaoNaturezaJuridica"));
        c.insert(QStringLiteral("Capital Social"), FormataValor(v("capitalSocial")));
        endereco();
        // A company's phones are plain strings, so no member is named and the type goes in empty,
        // which makes FormataTelefone decide by length.
        for (int i = 0; i < 3; ++i)
            c.insert(QStringLiteral("Telefone %1").arg(i + 1),
                     FormataTelefone(v("telefones", "", i), QString()));
        c.insert(QStringLiteral("Sócio"), v("socios", "nome", 0));
    } else {
        c.insert(QStringLiteral("Nome"), v("nome"));
        c.insert(QStringLiteral("RG"), v("rg"));
        c.insert(QStringLiteral("Orgão Em."), v("orgaoEmissor"));
        c.insert(QStringLiteral("UF Em."), v("ufEmissao"));
        c.insert(QStringLiteral("Data Emissão"), FormataData(v("dataEmissao")));
        c.insert(QStringLiteral("Nome Mãe"), v("nomeMae"));
        c.insert(QStringLiteral("Nome Pai"), v("nomePai"));
        c.insert(QStringLiteral("Sexo"), ConversaoSexo(v("sexo")));
        c.insert(QStringLiteral("Data Nasc"), FormataData(v("dataNascimento")));
        c.insert(QStringLiteral("Escolaridade"), v("escolaridade"));
        c.insert(QStringLiteral("Classe Faixa Renda"), v("rendaPresumida", "faixaRenda"));
        c.insert(QStringLiteral("Origem Renda"), v("rendaPresumida", "origemRenda"));
        endereco();
        // A person's phones are objects: number and type are two members, read at the same index.
        for (int i = 0; i < 3; ++i)
            c.insert(QStringLiteral("Telefone %1").arg(i + 1),
                     FormataTelefone(v("telefones", "numero", i), v("telefones", "tipo", i)));
    }
    r.erro = v("error");
    r.urlErro = v("url");
    return r;
}

// `tipo` splits the mapping in two: "Cliente" fills the customer's columns, and other text is
// treated as the supplier. The result holds columns and values for the caller to apply; nothing is
// written to the database here.
TUsoVerikon UtilizaDadosVerikon(platform::db::Connection &conexao, const TRetornoVerikon &r,
                                const QString &tipo, const QString &observacao)
{
    TUsoVerikon u;
    auto &c = u.colunas;
    // Some captions have accents, as in "Número", so they are decoded as UTF-8 to match the map's
    // keys. A caption that is not in the map gives an empty string.
    const auto campo = [&r](const char *rotulo) { return r.campos.value(QString::fromUtf8(rotulo)); };
    const bool cliente = tipo == QLatin1String("Cliente");
    const QString emails = campo("E-mails");
    const auto endereco = [&] {
        c.insert(QStringLiteral("END_TIPO"), campo("Tipo"));
        c.insert(QStringLiteral("END_LOGRAD"), campo("Logradouro"));
        c.insert(QStringLiteral("END_NUMERO"), campo("Número"));
        c.insert(QStringLiteral("END_COMPLE"), campo("Complemento"));
        c.insert(QStringLiteral("END_BAIRRO"), campo("Bairro"));
        c.insert(QStringLiteral("END_CEP"), campo("CEP"));
        platform::db::Query q(conexao,
                              QStringLiteral("select first 1 ID_CIDADE from TB_CIDADE_SIS where NOME = :N "
                                             "and SIGLA_UF = :UF"));
        q.param(QStringLiteral("N")).setString(campo("Cidade"));
        q.param(QStringLiteral("UF")).setString(campo("UF"));
        q.open();
        // ID_CIDADE is inserted just when a row was found, so the caller does not receive a zero
        // municipality to write.
        if (!q.eof()) {
            u.idCidade = q.field(0).asInteger();
            u.uf = campo("UF");
            c.insert(QStringLiteral("ID_CIDADE"), u.idCidade);
        }
    };
    if (r.pessoaJuridica) {
        c.insert(QStringLiteral("NOME"), campo("RazaoSocial"));
        c.insert(QStringLiteral("NOME_FANTA"), campo("Nome Fantasia"));
        endereco();
        // For both kinds phone 1 goes to the business columns and phone 3 to the mobile ones;
        // phone 2 is used for customers alone.
        telefone(c, QStringLiteral("DDD_COMER"), QStringLiteral("FONE_COMER"), campo("Telefone 1"));
        if (cliente) {
            telefone(c, QStringLiteral("DDD_RESID"), QStringLiteral("FONE_RESID"), campo("Telefone 2"));
            c.insert(QStringLiteral("EMAIL_ADIC"), segundoEmail(emails));
            c.insert(QStringLiteral("SOC_GERENTE"), campo("Sócio"));
        } else {
            c.insert(QStringLiteral("EMAIL_NFE"), segundoEmail(emails));
        }
        telefone(c, QStringLiteral("DDD_CELUL"), QStringLiteral("FONE_CELUL"), campo("Telefone 3"));
        c.insert(QStringLiteral("EMAIL_CONT"), primeiroEmail(emails));
        // The notes passed in come first and are kept whole; the company's main CNAE code and its
        // description follow them.
        c.insert(QStringLiteral("OBSERVACAO"), observacao + QStringLiteral("CNAE: ") +
                                                   campo("CNAE Principal") + QStringLiteral(" - ") +
                                                   campo("Descrição CNAE Principal"));
        return u;
    }
    c.insert(QStringLiteral("NOME"), campo("Nome"));
    if (!cliente) {
        c.insert(QStringLiteral("EMAIL_NFE"), segundoEmail(emails));
    } else {
        c.insert(QStringLiteral("IDENTIDADE"), campo("RG"));
        // A missing or impossible date parses as invalid and is passed on as a null QVariant, so
        // the column gets no value instead of a false date.
        const QDate nascimento = QDate::fromString(campo("Data Nasc"), QStringLiteral("dd/MM/yyyy"));
        c.insert(QStringLiteral("DT_NASCTO"), nascimento.isValid() ? QVariant(nascimento) : QVariant());
        c.insert(QStringLiteral("NOME_PAI"), campo("Nome Pai"));
        c.insert(QStringLiteral("NOME_MAE"), campo("Nome Mãe"));
        telefone(c, QStringLiteral("DDD_RESID"), QStringLiteral("FONE_RESID"), campo("Telefone 2"));
        c.insert(QStringLiteral("EMAIL_ADIC"), segundoEmail(emails));
    }
    endereco();
    telefone(c, QStringLiteral("DDD_COMER"), QStringLiteral("FONE_COMER"), campo("Telefone 1"));
    telefone(c, QStringLiteral("DDD_CELUL"), QStringLiteral("FONE_CELUL"), campo("Telefone 3"));
    c.insert(QStringLiteral("EMAIL_CONT"), primeiroEmail(emails));
    c.insert(QStringLiteral("OBSERVACAO"), observacao + QStringLiteral("Classe Faixa Renda: ") +
                                               campo("Classe Faixa Renda") +
                                               QStringLiteral("\rOrigem Renda: ") + campo("Origem Renda"));
    return u;
}

} // namespace tavil::backoffice
