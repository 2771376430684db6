/*
 * Looks up Brazilian addresses by postal code, or by street for some services, each provider class
 * speaking one web service's own request and answer format. A factory turns an enum value into a
 * provider bound to the component that owns it. A search checks its inputs or credentials where
 * the service needs them, sends the request through that component, and then has a reader parse
 * the text or XML the component now holds. Readers append to the component's shared address list
 * and do not clear it. BuscaEfetuada comes last, so it runs only when nothing before it has
 * thrown, and it also runs when no address was found.
 */
#include "fiscal/consultas/fsc_cep_provedores.h"

#include <QStringList>
#include <QUrl>
#include <QUrlQuery>

#include "fiscal/consultas/fsc_cep_resposta.h"
#include "fiscal/consultas/fsc_ibge.h"
#include "fiscal/consultas/json_leitura.h"
#include "fiscal/dfe/formato_campo.h"

namespace tavil::fiscal {

using cep_resposta::TCamposXML;

namespace {

// A base address that is followed by a path.
QString comBarra(const QString &base)
{
    return base.endsWith(QLatin1Char('/')) ? base : base + QLatin1Char('/');
}

// Makes free text fit for a query string or form body. It trims first, then percent-encodes the
// UTF-8 bytes, so "São Paulo " becomes "S%C3%A3o%20Paulo" and a "&" inside a value cannot start a
// new parameter. The result is plain ASCII, which is why Latin-1 conversions of it lose nothing.
QString cod(const QString &texto)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(texto.trimmed()));
}

// The XML answers of the providers that name their elements like this.
const TCamposXML kCamposXML{"cep",    "tipo_logradouro", "logradouro", "complemento",
                            "bairro", "cidade",          "uf",         "ibge"};

// The answers of one address without its postal code: the one asked.
void leXMLSemCEP(TFscCEP &dono, const QString &cep)
{
    // doc owns the whole XML tree and raiz only points into it, so doc must live until the last
    // value is read.
    const cep_resposta::TXmlCEP doc = cep_resposta::LeXML(dono.RespHTTP);
    const xmlNode *raiz = xmlDocGetRootElement(doc.get());
    // A missing or non-numeric "resultado" converts to 0 and is treated like an explicit 0: no
    // address is added. Only a positive value such as 1 goes on.
    if (!raiz || cep_resposta::Valor(raiz, "resultado").toInt() <= 0)
        return;
    TFscCEPEndereco e;
    e.CEP = cep;
    e.Tipo_Logradouro = cep_resposta::Valor(raiz, "tipo_logradouro");
    e.Logradouro = cep_resposta::Valor(raiz, "logradouro");
    e.Bairro = cep_resposta::Valor(raiz, "bairro");
    e.Municipio = cep_resposta::Valor(raiz, "cidade");
    e.UF = cep_resposta::Valor(raiz, "uf");
    dono.Enderecos().push_back(e);
}

// A JSON value by a dotted path ("cidade.nome"); empty when missing.
QString jsonTexto(const json::Json &objeto, const char *caminho)
{
    // A null path marks a field the provider does not deliver, so the field tables can leave it
    // out without a special case in the reader.
    if (!caminho)
        return {};
    const QStringList partes = QString::fromLatin1(caminho).split(QLatin1Char('.'));
    const json::Json *atual = &objeto;
    // Walks down through every part but the last, which is the value's own name. For "cidade.nome"
    // the loop runs once, entering "cidade", and "nome" is read from there; a name without a dot
    // skips the loop.
    for (int i = 0; i + 1 < partes.size(); ++i)
        atual = &json::Objeto(*atual, partes[i].toLatin1().constData());
    return json::Texto(*atual, partes.last().toLatin1().constData()).trimmed();
}

// Maps each address field to its JSON path in one provider's answer. The tables fill it by
// position and all members have the same type, so a swapped or inserted entry still compiles and
// silently puts values in the wrong field. Every entry may be null except cep: without it the
// reader would drop every object.
struct TCamposJSON
{
    const char *cep, *tipo, *logradouro, *complemento, *bairro, *municipio, *uf, *ibge, *latitude, *longitude,
        *altitude;
};

// Every object of the answer (one, or an array of them) with a postal code is one address.
void leJSON(TFscCEP &dono, const TCamposJSON &c)
{
    const json::Json raiz = json::Le(dono.TextoResposta());
    const auto um = [&](const json::Json &o) {
        // Error answers and array elements that are not objects end here. The postal code is the
        // sign that an object is an address, so an object with only a message adds nothing.
        if (!o.is_object() || jsonTexto(o, c.cep).isEmpty())
            return;
        TFscCEPEndereco e;
        e.CEP = jsonTexto(o, c.cep);
        e.Tipo_Logradouro = jsonTexto(o, c.tipo);
        e.Logradouro = jsonTexto(o, c.logradouro);
        e.Complemento = jsonTexto(o, c.complemento);
        e.Bairro = jsonTexto(o, c.bairro);
        e.Municipio = jsonTexto(o, c.municipio);
        e.UF = jsonTexto(o, c.uf);
        e.IBGE_Municipio = jsonTexto(o, c.ibge);
        e.Latitude = jsonTexto(o, c.latitude);
        e.Longitude = jsonTexto(o, c.longitude);
        e.Altitude = jsonTexto(o, c.altitude);
        dono.Enderecos().push_back(e);
    };
    // One reader serves both shapes: a postal-code search that answers with a single object and a
    // search that answers with an array. An empty array adds nothing.
    if (raiz.is_array())
        for (const json::Json &o : raiz)
            um(o);
    else
        um(raiz);
}

// Shared by the BuscarCep and ByJG street searches, which require the same three fields.
const QString kLogradouroCidadeUF =
    QStringLiteral("Logradouro, Cidade e UF é obrigatório e deve ser informado!");

} // namespace

// wsNenhum, wsViaCep and wsCorreios have no entry. ViaCEP has its own setting in the component,
// and the Correios provider asks for the wsCorreiosSIGEP address whichever of its two values made
// it. Providers that append "?..." straight to the address need it exactly as it should stand
// before the query; those that append a path go through comBarra.
std::map<TFscCEPWebService, QString> URLsPadraoProvedoresCEP()
{
    using W = TFscCEPWebService;
    return {
        {W::wsBuscarCep, QStringLiteral("https://www.buscarcep.com.br/")},
        {W::wsCepLivre, QStringLiteral("https://ceplivre.com.br/consultar/")},
        {W::wsRepublicaVirtual, QStringLiteral("https://cep.republicavirtual.com.br/web_cep.php")},
        {W::wsBases4you, QStringLiteral("https://www.bases4you.com/wsCep.php")},
        {W::wsRNSolucoes, QStringLiteral("https://www.rnsolucoes.com.br/api/")},
        {W::wsKingHost, QStringLiteral("https://webservice.kinghost.net/web_cep.php")},
        {W::wsByJG, QStringLiteral("https://www.byjg.com.br/ws/cep")},
        {W::wsCorreiosSIGEP,
         QStringLiteral("https://apps.correios.com.br/SigepMasterJPA/AtendeClienteService/AtendeCliente")},
        {W::wsDevMedia, QStringLiteral("https://www.devmedia.com.br/devware/cep/service/")},
        {W::wsCepAberto, QStringLiteral("https://www.cepaberto.com/api/v3/")},
        {W::wsWSCep, QStringLiteral("https://wscep.com.br/api/")},
        {W::wsOpenCep, QStringLiteral("https://opencep.com/v1/")},
        {W::wsBrasilAPI, QStringLiteral("https://brasilapi.com.br/api/cep/v2/")},
    };
}

// The result is never null, so callers can use it without a check. The provider keeps a reference
// to dono, which must therefore outlive it.
std::unique_ptr<TFscCEPWSClass> CriaProvedorCEP(TFscCEP &dono, TFscCEPWebService ws)
{
    using W = TFscCEPWebService;
    // There is no default branch: a value matched by no case leaves the switch and gets the base
    // object, as wsNenhum does. A new enum value needs its case here and, as a rule, a base
    // address in the map above.
    switch (ws) {
    case W::wsBuscarCep:
        return std::make_unique<TFscWSBuscarCEP>(dono);
    case W::wsCepLivre:
        return std::make_unique<TFscWSCEPLivre>(dono);
    case W::wsRepublicaVirtual:
        return std::make_unique<TFscWSRepublicaVirtual>(dono);
    case W::wsBases4you:
        return std::make_unique<TFscWSBases4you>(dono);
    case W::wsRNSolucoes:
        return std::make_unique<TFscWSRNSolucoes>(dono);
    case W::wsKingHost:
        return std::make_unique<TFscWSKingHost>(dono);
    case W::wsByJG:
        return std::make_unique<TFscWSByJG>(dono);
    case W::wsCorreios:
    case W::wsCorreiosSIGEP:
        return std::make_unique<TFscWSCorreiosSIGEP>(dono);
    case W::wsDevMedia:
        return std::make_unique<TFscWSDevMedia>(dono);
    case W::wsViaCep:
        return std::make_unique<TFscWSViaCEP>(dono);
    case W::wsCepAberto:
        return std::make_unique<TFscWSCEPAberto>(dono);
    case W::wsWSCep:
        return std::make_unique<TFscWSWSCEP>(dono);
    case W::wsOpenCep:
        return std::make_unique<TFscWSOpenCEP>(dono);
    case W::wsBrasilAPI:
        return std::make_unique<TFscWSBrasilAPI>(dono);
    case W::wsNenhum:
        break;
    }
    return std::make_unique<TFscCEPWSClass>(dono);
}

// --- BuscarCep ----------------------------------------------------------------------------------------

void TFscWSBuscarCEP::BuscarPorCEP(const QString &cep)
{
    // The key check stands before the request, so an exception from it leaves nothing sent.
    TestarChave();
    m_owner.HTTPGet(URL() + QStringLiteral("?cep=") + cep + QStringLiteral("&formato=string&chave=") +
                    cod(m_owner.ChaveAcesso));
    leResposta(cep);
}

// The street type and the district are accepted to fit the common interface but are not part of
// this request. Blank-only values count as missing, because the checks trim first.
void TFscWSBuscarCEP::BuscarPorLogradouro(const QString &cidade, const QString &, const QString &logradouro,
                                          const QString &uf, const QString &)
{
    if (logradouro.trimmed().isEmpty() || cidade.trimmed().isEmpty() || uf.trimmed().isEmpty())
        throw EFscCEPException(kLogradouroCidadeUF);
    TestarChave();
    m_owner.HTTPGet(URL() + QStringLiteral("?logradouro=") + cod(logradouro) + QStringLiteral("&cidade=") +
                    cod(cidade) + QStringLiteral("&uf=") + cod(uf) +
                    QStringLiteral("&formato=string&chave=") + cod(m_owner.ChaveAcesso));
    leResposta(QString());
}

// Reads an answer shaped like "resultado=1&cep=...&uf=SP" into at most one address. The cep
// argument is the postal code asked, or empty for a street search.
void TFscWSBuscarCEP::leResposta(const QString &cep)
{
    QString texto = m_owner.TextoResposta().trimmed();
    // QUrlQuery does not turn "+" into a space, so it is done by hand. It must happen before
    // decoding: "Rua+Sete%2B" then gives "Rua Sete+", while replacing afterwards would also remove
    // the real plus sign.
    texto.replace(QLatin1Char('+'), QLatin1Char(' '));
    const QUrlQuery q(texto);
    const auto campo = [&q](const char *nome) {
        return q.queryItemValue(QString::fromLatin1(nome), QUrl::FullyDecoded).trimmed();
    };
    if (campo("resultado").toInt() > 0) {
        TFscCEPEndereco e;
        // The postal code in the answer wins; the one asked is only the fallback.
        e.CEP = campo("cep").isEmpty() ? cep : campo("cep");
        e.Tipo_Logradouro = campo("tipo_logradouro");
        e.Logradouro = campo("logradouro");
        e.Bairro = campo("bairro");
        e.Municipio = campo("cidade");
        e.UF = campo("uf");
        e.IBGE_Municipio = campo("ibge_municipio");
        m_owner.Enderecos().push_back(e);
    }
    BuscaEfetuada();
}

// --- CEP Livre: "tipo","logradouro","complemento","bairro","cidade","uf","cep","ibge" a line ---------------

namespace {
// Turns each usable line of the CSV answer into an address. It does not look at which search was
// made, since every line carries its own postal code.
void leCSV(TFscCEP &dono)
{
    for (QString linha : dono.TextoResposta().split(QLatin1Char('\n'))) {
        // Trimming also removes the "\r" of a CRLF line end, which would otherwise hide the
        // closing quote from the check below.
        linha = linha.trimmed();
        if (linha.startsWith(QLatin1Char('"')))
            linha = linha.mid(1);
        if (linha.endsWith(QLatin1Char('"')))
            linha.chop(1);
        // With the outer quotes gone, the separator is the three characters quote, comma, quote.
        // Commas inside a field therefore survive, and empty fields keep their place:
        // "Rua","Sete","","Centro" gives four parts, the third empty.
        const QStringList c = linha.split(QStringLiteral("\",\""));
        // Index 6 is the postal code, so at least seven parts are needed. Blank lines and plain
        // messages split into fewer parts and are passed over.
        if (c.size() < 7 || c[6].trimmed().isEmpty())
            continue;
        TFscCEPEndereco e;
        e.Tipo_Logradouro = c[0].trimmed();
        e.Logradouro = c[1].trimmed();
        e.Complemento = c[2].trimmed();
        e.Bairro = c[3].trimmed();
        e.Municipio = c[4].trimmed();
        e.UF = c[5].trimmed();
        e.CEP = c[6].trimmed();
        // The municipality code is an optional eighth part; a line of seven leaves it empty.
        e.IBGE_Municipio = c.size() > 7 ? c[7].trimmed() : QString();
        dono.Enderecos().push_back(e);
    }
}
} // namespace

void TFscWSCEPLivre::BuscarPorCEP(const QString &cep)
{
    TestarChave();
    m_owner.HTTPGet(URL() + QStringLiteral("?cep=") + cep + QStringLiteral("&token=") +
                    cod(m_owner.ChaveAcesso) + QStringLiteral("&formato=csv"));
    leCSV(m_owner);
    BuscaEfetuada();
}

// Only the street and the municipality are sent. The state, the street type and the district do
// not narrow this search.
void TFscWSCEPLivre::BuscarPorLogradouro(const QString &cidade, const QString &, const QString &logradouro,
                                         const QString &, const QString &)
{
    if (cidade.trimmed().isEmpty() || logradouro.trimmed().isEmpty())
        throw EFscCEPException(QStringLiteral("Cidade e Logradouro devem ser informados"));
    TestarChave();
    m_owner.HTTPGet(URL() + QStringLiteral("?logradouro=") + cod(logradouro) + QStringLiteral("&cidade=") +
                    cod(cidade) + QStringLiteral("&token=") + cod(m_owner.ChaveAcesso) +
                    QStringLiteral("&formato=csv"));
    leCSV(m_owner);
    BuscaEfetuada();
}

// --- República Virtual and KingHost: one address, without its postal code ---------------------------------

void TFscWSRepublicaVirtual::BuscarPorCEP(const QString &cep)
{
    m_owner.HTTPGet(URL() + QStringLiteral("?cep=") + cep + QStringLiteral("&formato=xml"));
    // This answer is read without a postal code of its own, so the one asked is handed on to
    // complete the address.
    leXMLSemCEP(m_owner, cep);
    BuscaEfetuada();
}

void TFscWSKingHost::BuscarPorCEP(const QString &cep)
{
    m_owner.HTTPGet(URL() + QStringLiteral("?auth=") + cod(m_owner.ChaveAcesso) +
                    QStringLiteral("&formato=xml&cep=") + cep);
    leXMLSemCEP(m_owner, cep);
    BuscaEfetuada();
}

// --- Bases4you (SOAP) and RN Soluções (form POST) ---------------------------------------------------------

void TFscWSBases4you::BuscarPorCEP(const QString &cep)
{
    // The key is escaped because it becomes XML text, where a "&" or "<" would break the envelope.
    // Both values go into one arg call, which fills the markers in a single pass, so a "%2" inside
    // the first value is not replaced by the second.
    const QString corpo =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap:Envelope "
                       "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><consultaCEP>"
                       "<cep>%1</cep><chave>%2</chave></consultaCEP></soap:Body></soap:Envelope>")
            .arg(cep, m_owner.ChaveAcesso.toHtmlEscaped());
    m_owner.HTTPPost(URL(), corpo.toUtf8(), {{"Content-Type", "text/xml; charset=utf-8"}});
    // The names in kCamposXML tell the shared collector which elements hold the address fields.
    cep_resposta::ColetaXML(m_owner, kCamposXML);
    BuscaEfetuada();
}

void TFscWSRNSolucoes::BuscarPorCEP(const QString &cep)
{
    // The operation is chosen by the last part of the path, "cep" here and "logradouro" for the
    // street search, while the key and the values travel in the form body.
    m_owner.HTTPPost(
        comBarra(URL()) + QStringLiteral("cep"),
        (QStringLiteral("user_key=") + cod(m_owner.ChaveAcesso) + QStringLiteral("&cep=") + cep).toLatin1(),
        {{"Content-Type", "application/x-www-form-urlencoded"}});
    cep_resposta::ColetaXML(m_owner, kCamposXML);
    BuscaEfetuada();
}

// All five criteria are sent, and none is checked here: an empty one goes out as an empty form
// field.
void TFscWSRNSolucoes::BuscarPorLogradouro(const QString &cidade, const QString &tipo,
                                           const QString &logradouro, const QString &uf,
                                           const QString &bairro)
{
    m_owner.HTTPPost(comBarra(URL()) + QStringLiteral("logradouro"),
                     (QStringLiteral("user_key=") + cod(m_owner.ChaveAcesso) + QStringLiteral("&tipo=") +
                      cod(tipo) + QStringLiteral("&logradouro=") + cod(logradouro) +
                      QStringLiteral("&cidade=") + cod(cidade) + QStringLiteral("&uf=") + cod(uf) +
                      QStringLiteral("&bairro=") + cod(bairro))
                         .toLatin1(),
                     {{"Content-Type", "application/x-www-form-urlencoded"}});
    cep_resposta::ColetaXML(m_owner, kCamposXML);
    BuscaEfetuada();
}

// --- ByJG: "OK|street, district, municipality, state[, code]"; a street search line "OK|cep|..." ----------

namespace {
// Reads both kinds of answer; an empty cepBuscado means a street search, where each line brings
// its own postal code. "OK|Rua Sete, Centro, Santos, SP" is read with the code asked, and
// "OK|11000-000|Rua Sete, Centro, Santos, SP" supplies it itself.
void leByJG(TFscCEP &dono, const QString &cepBuscado)
{
    for (QString linha : dono.TextoResposta().split(QLatin1Char('\n'))) {
        linha = linha.trimmed();
        // Any line without the "OK|" mark is skipped, so an error answer yields no address rather
        // than an exception.
        if (!linha.startsWith(QLatin1String("OK|")))
            continue;
        QStringList partes = linha.mid(3).split(QLatin1Char('|'));
        QString cep = cepBuscado;
        if (cepBuscado.isEmpty()) {
            if (partes.size() < 2)
                continue;
            // Taking the code off the list leaves only the address text, so both forms continue
            // through the same steps.
            cep = partes.takeFirst().trimmed();
        }
        // Joining the parts again restores any "|" within the address text before it is split at
        // the commas.
        const QStringList c = partes.join(QLatin1Char('|')).split(QLatin1Char(','));
        // Street, district, municipality and state are required; the municipality code is the
        // optional fifth part.
        if (c.size() < 4 || cep.isEmpty())
            continue;
        TFscCEPEndereco e;
        e.CEP = cep;
        e.Logradouro = c[0].trimmed();
        e.Bairro = c[1].trimmed();
        e.Municipio = c[2].trimmed();
        e.UF = c[3].trimmed();
        e.IBGE_Municipio = c.size() > 4 ? c[4].trimmed() : QString();
        dono.Enderecos().push_back(e);
    }
}
} // namespace

namespace {
// The user and password go in the Authorization header, never in the address.
platform::net::HttpHeaders autenticacaoByJG(const TFscCEP &dono)
{
    // HTTP Basic authentication takes "user:password" in Base64. The receiver splits at the first
    // colon, so a password may contain one but a user name may not.
    const QByteArray par = (dono.Usuario + QLatin1Char(':') + dono.Senha.texto()).toUtf8();
    return {{"Authorization", "Basic " + par.toBase64()}};
}
} // namespace

void TFscWSByJG::BuscarPorCEP(const QString &cep)
{
    TestarUsuario();
    m_owner.HTTPGet(URL() + QStringLiteral("?httpmethod=obterlogradouroauth&cep=") + cep,
                    autenticacaoByJG(m_owner));
    leByJG(m_owner, cep);
    BuscaEfetuada();
}

// The street type and the district are ignored. The required fields are checked before the
// credentials, so a blank field is reported first.
void TFscWSByJG::BuscarPorLogradouro(const QString &cidade, const QString &, const QString &logradouro,
                                     const QString &uf, const QString &)
{
    if (logradouro.trimmed().isEmpty() || cidade.trimmed().isEmpty() || uf.trimmed().isEmpty())
        throw EFscCEPException(kLogradouroCidadeUF);
    TestarUsuario();
    m_owner.HTTPGet(URL() + QStringLiteral("?httpmethod=obtercepauth&logradouro=") + cod(logradouro) +
                        QStringLiteral("&localidade=") + cod(cidade) + QStringLiteral("&uf=") + cod(uf),
                    autenticacaoByJG(m_owner));
    // The empty postal code switches the reader to the form in which every line starts with its
    // own.
    leByJG(m_owner, QString());
    BuscaEfetuada();
}

// --- Correios SIGEP
// -----------------------------------------------------------------------------------------

void TFscWSCorreiosSIGEP::BuscarPorCEP(const QString &cep)
{
    // User and password are escaped as XML text. The single arg call also keeps a "%3" in the user
    // name from being replaced by the password.
    const QString corpo =
        QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><soapenv:Envelope "
            "xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\" "
            "xmlns:cli=\"http://cliente.bean.master.sigep.bsb.correios.com.br/\"><soapenv:Body>"
            "<cli:consultaCEP><cep>%1</cep><usuario>%2</usuario><senha>%3</senha></cli:consultaCEP>"
            "</soapenv:Body></soapenv:Envelope>")
            .arg(cep, m_owner.Usuario.toHtmlEscaped(), m_owner.Senha.texto().toHtmlEscaped());
    // The status is kept and judged only after the text has been examined. SOAP 1.1 sends faults
    // with HTTP status 500, so testing the status first would report an unknown postal code as a
    // general HTTP error. Accents are removed and the case raised so that "CEP não encontrado"
    // matches however it is written.
    const int status =
        m_owner.HTTPMetodo("POST", URL(), {{"Content-Type", "text/xml; charset=utf-8"}}, corpo.toUtf8());
    // the service tells an unknown postal code by a fault
    if (RetiraAcentos(m_owner.TextoResposta()).toUpper().contains(QLatin1String("CEP NAO ENCONTRADO")))
        throw EFscCEPException(QStringLiteral("CEP Não foi encontrado."));
    // Status 200, 201 and 202 are accepted; everything else becomes an exception before the body
    // is read as an address.
    if (status < 200 || status > 202)
        throw EFscCEPException(QStringLiteral("Erro HTTP: %1\r\nURL: %2").arg(status).arg(URL()));
    // Remembers where this search's addresses begin. If the list already holds 3, the loop below
    // starts at index 3 and leaves the earlier ones alone.
    const std::size_t antes = m_owner.Enderecos().size();
    // The entries follow the order of kCamposXML. The street type and the municipality code are
    // null because they are not read from this answer; the look-up below supplies the code.
    cep_resposta::ColetaXML(m_owner,
                            {"cep", nullptr, "end", "complemento2", "bairro", "cidade", "uf", nullptr});
    if (m_owner.PesquisarIBGE) {
        for (std::size_t i = antes; i < m_owner.Enderecos().size(); ++i) {
            // The reference stays valid because nothing is added to the list inside the loop; a
            // push_back here could move the elements.
            TFscCEPEndereco &e = m_owner.Enderecos()[i];
            // An address that already has its code needs no request, and one without a
            // municipality gives nothing to search for.
            if (!e.IBGE_Municipio.isEmpty() || e.Municipio.isEmpty())
                continue;
            // The look-up is a separate HTTP component, so it must be given the owner's proxy,
            // certificate file and time-out to reach the network under the same conditions. One
            // request is made for each address that lacks a code.
            TFscIBGE ibge;
            ibge.URLServico = m_owner.URLServicoIBGE;
            ibge.ProxyHost = m_owner.ProxyHost;
            ibge.ProxyPort = m_owner.ProxyPort;
            ibge.ProxyUser = m_owner.ProxyUser;
            ibge.ProxyPass = m_owner.ProxyPass;
            ibge.ArquivoCAs = m_owner.ArquivoCAs;
            ibge.TimeOut = m_owner.TimeOut;
            // The first match is taken, and no match leaves the code empty. For Santos, SP the
            // code 3548500 is stored as text, from which IBGE_UF() takes "35".
            if (ibge.BuscarPorNome(e.Municipio, e.UF, true) > 0)
                e.IBGE_Municipio = QString::number(ibge.Cidades()[0].CodMunicipio);
        }
    }
    BuscaEfetuada();
}

// --- DevMedia
// -------------------------------------------------------------------------------------------------

void TFscWSDevMedia::BuscarPorCEP(const QString &cep)
{
    TestarChave();
    m_owner.HTTPGet(URL() + QStringLiteral("?cep=") + cep + QStringLiteral("&chave=") +
                    cod(m_owner.ChaveAcesso));
    // The element names are the same as for Bases4you and RN Soluções, so the table is shared.
    cep_resposta::ColetaXML(m_owner, kCamposXML);
    BuscaEfetuada();
}

// --- the JSON providers
// ------------------------------------------------------------------------------------------

namespace {
// Used by both searches of this provider. The municipality and the state are nested objects in the
// answer, hence the dotted paths; the null entry is the street type, which stays empty.
const TCamposJSON kCamposCEPAberto{"cep",      nullptr,       "logradouro",   "complemento",
                                   "bairro",   "cidade.nome", "estado.sigla", "cidade.ibge",
                                   "latitude", "longitude",   "altitude"};
} // namespace

void TFscWSCEPAberto::BuscarPorCEP(const QString &cep)
{
    TestarChave();
    // The key travels in the Authorization header, so it is not percent-encoded as it is where a
    // key goes into a query.
    m_owner.HTTPGet(comBarra(URL()) + QStringLiteral("cep?cep=") + cep,
                    {{"Authorization", ("Token token=" + m_owner.ChaveAcesso).toUtf8()}});
    leJSON(m_owner, kCamposCEPAberto);
    BuscaEfetuada();
}

// The street and the district may be blank and are then sent as empty parameters. The street type
// is not sent.
void TFscWSCEPAberto::BuscarPorLogradouro(const QString &cidade, const QString &, const QString &logradouro,
                                          const QString &uf, const QString &bairro)
{
    if (uf.trimmed().isEmpty())
        throw EFscCEPException(QStringLiteral("UF é obrigatório e deve ser informado!"));
    if (cidade.trimmed().isEmpty())
        throw EFscCEPException(QStringLiteral("Município é obrigatório e deve ser informado!"));
    TestarChave();
    m_owner.HTTPGet(comBarra(URL()) + QStringLiteral("address?estado=") + cod(uf) +
                        QStringLiteral("&cidade=") + cod(cidade) + QStringLiteral("&logradouro=") +
                        cod(logradouro) + QStringLiteral("&bairro=") + cod(bairro),
                    {{"Authorization", ("Token token=" + m_owner.ChaveAcesso).toUtf8()}});
    // The answer may be an array, in which case every object with a postal code becomes an
    // address.
    leJSON(m_owner, kCamposCEPAberto);
    BuscaEfetuada();
}

void TFscWSWSCEP::BuscarPorCEP(const QString &cep)
{
    TestarChave();
    // The postal code is part of the path here and only the key is a query parameter, so the base
    // needs its closing slash.
    m_owner.HTTPGet(comBarra(URL()) + cep + QStringLiteral("?chave=") + cod(m_owner.ChaveAcesso));
    leJSON(m_owner, {"cep", "tipo_logradouro", "logradouro", "complemento", "bairro", "cidade", "uf", "ibge",
                     "latitude", "longitude", "altitude"});
    BuscaEfetuada();
}

void TFscWSOpenCEP::BuscarPorCEP(const QString &cep)
{
    m_owner.HTTPGet(comBarra(URL()) + cep);
    // The municipality is called "localidade" in this answer. The null entries leave the street
    // type and the coordinates empty.
    leJSON(m_owner, {"cep", nullptr, "logradouro", "complemento", "bairro", "localidade", "uf", "ibge",
                     nullptr, nullptr, nullptr});
    BuscaEfetuada();
}

void TFscWSBrasilAPI::BuscarPorCEP(const QString &cep)
{
    m_owner.HTTPGet(comBarra(URL()) + cep);
    // The coordinates lie two objects deep: the path enters "location", then "coordinates", and
    // reads the last name there. No municipality code is mapped, so IBGE_Municipio stays empty and
    // IBGE_UF() returns an empty string for these addresses.
    leJSON(m_owner, {"cep", nullptr, "street", nullptr, "neighborhood", "city", "state", nullptr,
                     "location.coordinates.latitude", "location.coordinates.longitude", nullptr});
    BuscaEfetuada();
}

} // namespace tavil::fiscal
