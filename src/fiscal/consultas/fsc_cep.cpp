/*
 * Looks up addresses by postal code or by street through an interchangeable web service and
 * collects them in a list. TFscCEP clears its list and hands the search to the current provider,
 * which calls HTTPGet on its owner, reads the XML left in RespHTTP and appends the addresses to
 * the owner's list. The provider then calls OnBuscaEfetuada, and the search returns the number
 * found. If a step throws, the list is emptied and the exception goes on to the caller.
 */
#include "fiscal/consultas/fsc_cep.h"

#include <memory>

#include <QUrl>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include "fiscal/consultas/fsc_cep_resposta.h"

#include "fiscal/consultas/fsc_cep_provedores.h"
#include "fiscal/dfe/formato_campo.h"

namespace tavil::fiscal {

namespace {

// Normalises one part of the street search path: " SP " becomes "sp".
QString paraEndereco(const QString &texto)
{
    return RetiraAcentos(texto.trimmed()).toLower();
}

} // namespace

// Reached when a provider does not override this search; the message names the provider through
// NomeClasse.
void TFscCEPWSClass::BuscarPorCEP(const QString &)
{
    throw EFscCEPException(QStringLiteral("WebService %1 não implementa o método: %2")
                               .arg(NomeClasse(), QStringLiteral("BuscarPorCEP")));
}

void TFscCEPWSClass::BuscarPorLogradouro(const QString &, const QString &, const QString &, const QString &,
                                         const QString &)
{
    throw EFscCEPException(QStringLiteral("WebService %1 não implementa o método: %2")
                               .arg(NomeClasse(), QStringLiteral("BuscarPorLogradouro")));
}

void TFscCEPWSClass::TestarChave() const
{
    if (m_owner.ChaveAcesso.trimmed().isEmpty())
        throw EFscCEPException(QStringLiteral("Chave de Autenticação é obrigatório e deve ser informado!"));
}

// The user name is checked first and is refused when it holds just spaces; the password is not
// trimmed, so spaces count as a password.
void TFscCEPWSClass::TestarUsuario() const
{
    if (m_owner.Usuario.trimmed().isEmpty())
        throw EFscCEPException(QStringLiteral("Usuario é obrigatório e deve ser informado!"));
    if (m_owner.Senha.isEmpty())
        throw EFscCEPException(QStringLiteral("Senha é obrigatório e deve ser informado!"));
}

// Called after the addresses are in the list, so the handler can read them. An exception from the
// handler also makes TFscCEP empty the list.
void TFscCEPWSClass::BuscaEfetuada()
{
    if (m_owner.OnBuscaEfetuada)
        m_owner.OnBuscaEfetuada();
}

// Uses find so that a service without an entry gives an empty string and adds nothing to the map.
QString TFscCEPWSClass::URLDe(TFscCEPWebService ws) const
{
    const auto it = m_owner.URLsProvedores.find(ws);
    return it == m_owner.URLsProvedores.end() ? QString() : it->second.trimmed();
}

// Guarantees the closing slash that the callers rely on when they append the path directly.
QString TFscWSViaCEP::URL() const
{
    QString base = m_owner.URLViaCEP.trimmed();
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    return base;
}

// Expects bare digits, as TFscCEP passes them: 01001000 gives the base address followed by
// 01001000/xml.
void TFscWSViaCEP::BuscarPorCEP(const QString &cep)
{
    m_owner.HTTPGet(URL() + cep + QStringLiteral("/xml"));
    leResposta();
}

// The type and district arguments are not used by this service; state, city and street are
// required.
void TFscWSViaCEP::BuscarPorLogradouro(const QString &cidade, const QString &, const QString &logradouro,
                                       const QString &uf, const QString &)
{
    if (cidade.trimmed().isEmpty())
        throw EFscCEPException(QStringLiteral("Município é obrigatório e deve ser informado!"));
    if (logradouro.trimmed().isEmpty())
        throw EFscCEPException(QStringLiteral("Logradouro é obrigatório e deve ser informado!"));
    if (uf.trimmed().isEmpty())
        throw EFscCEPException(QStringLiteral("UF é obrigatório e deve ser informado!"));
    const QString caminho = paraEndereco(uf) + QLatin1Char('/') + paraEndereco(cidade) + QLatin1Char('/') +
                            paraEndereco(logradouro) + QStringLiteral("/xml");
    // The slash is excluded from encoding because it separates the parts: sp/campinas/rua
    // direita/xml becomes sp/campinas/rua%20direita/xml.
    m_owner.HTTPGet(URL() + QString::fromLatin1(QUrl::toPercentEncoding(caminho, "/")));
    leResposta();
}

void TFscWSViaCEP::leResposta()
{
    // The nullptr marks a field this reply is not read for; campo turns it into an empty string.
    cep_resposta::ColetaXML(
        m_owner, {"cep", nullptr, "logradouro", "complemento", "bairro", "localidade", "uf", "ibge"});
    BuscaEfetuada();
}

namespace cep_resposta {

namespace {

QString nome(const xmlNode *n)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(n->name));
}

QString texto(const xmlNode *n)
{
    // xmlNodeGetContent returns a new buffer that must be released with xmlFree, after QString has
    // copied it.
    xmlChar *t = xmlNodeGetContent(n);
    const QString r = QString::fromUtf8(reinterpret_cast<const char *>(t)).trimmed();
    xmlFree(t);
    return r;
}

// Looks at direct child elements alone, ignores case in the name and returns the first match.
const xmlNode *filho(const xmlNode *pai, const char *procurado)
{
    for (const xmlNode *c = pai->children; c; c = c->next) {
        if (c->type == XML_ELEMENT_NODE &&
            nome(c).compare(QLatin1String(procurado), Qt::CaseInsensitive) == 0)
            return c;
    }
    return nullptr;
}

QString campo(const xmlNode *pai, const char *procurado)
{
    return procurado ? Valor(pai, procurado) : QString();
}

// A node with a non-empty postal code child is one address and is not searched further; otherwise
// its children are. A root holding the code itself gives one address, and a root with a list of
// three such nodes gives three.
void coleta(const xmlNode *no, const TCamposXML &c, std::vector<TFscCEPEndereco> &enderecos)
{
    for (const xmlNode *n = no; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        if (!Valor(n, c.cep).isEmpty()) {
            TFscCEPEndereco e;
            e.CEP = Valor(n, c.cep);
            e.Tipo_Logradouro = campo(n, c.tipo);
            e.Logradouro = campo(n, c.logradouro);
            e.Complemento = campo(n, c.complemento);
            e.Bairro = campo(n, c.bairro);
            e.Municipio = campo(n, c.municipio);
            e.UF = campo(n, c.uf);
            e.IBGE_Municipio = campo(n, c.ibge);
            enderecos.push_back(e);
        } else {
            coleta(n->children, c, enderecos);
        }
    }
}

} // namespace

TXmlCEP LeXML(const QByteArray &corpo)
{
    // XML_PARSE_NONET keeps the parser from fetching anything over the network.
    TXmlCEP doc(xmlReadMemory(corpo.constData(), int(corpo.size()), nullptr, nullptr,
                              XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    // A reply with a DOCTYPE is refused like one that does not parse. The null test must come
    // first, as intSubset is read through doc.
    if (!doc || doc->intSubset)
        throw EFscCEPException(QStringLiteral("Resposta inválida do serviço de CEP."));
    return doc;
}

QString Valor(const xmlNode *pai, const char *nomeCampo)
{
    const xmlNode *n = pai ? filho(pai, nomeCampo) : nullptr;
    return n ? texto(n) : QString();
}

void ColetaXML(TFscCEP &dono, const TCamposXML &campos)
{
    // doc owns the nodes, so it has to live until coleta has copied their text.
    const TXmlCEP doc = LeXML(dono.RespHTTP);
    coleta(xmlDocGetRootElement(doc.get()), campos, dono.Enderecos());
}

} // namespace cep_resposta

// Starts with the base provider, so a search before a service is chosen raises a clear error
// instead of using a null pointer.
TFscCEP::TFscCEP()
    : URLsProvedores(URLsPadraoProvedoresCEP()), m_provedor(std::make_unique<TFscCEPWSClass>(*this))
{
}

TFscCEP::~TFscCEP() = default;

void TFscCEP::SetWebService(TFscCEPWebService valor)
{
    if (valor == m_webService)
        return;
    m_webService = valor;
    m_provedor = CriaProvedorCEP(*this, valor);
}

int TFscCEP::BuscarPorCEP(const QString &cep)
{
    // Cleared before the check below, so a refused call also leaves no earlier results.
    m_enderecos.clear();
    QString digitos;
    // Keeps the digits: 01001-000 becomes 01001000. Their number is not checked, just that there
    // is at least one.
    for (const QChar c : cep) {
        if (c.isDigit())
            digitos += c;
    }
    if (digitos.isEmpty())
        throw EFscCEPException(QStringLiteral("CEP é obrigatório e deve ser informado!"));
    try {
        m_provedor->BuscarPorCEP(digitos);
    } catch (...) {
        // Drops addresses added before the failure; the bare throw passes on the same exception.
        m_enderecos.clear();
        throw;
    }
    return int(m_enderecos.size());
}

int TFscCEP::BuscarPorLogradouro(const QString &cidade, const QString &tipo, const QString &logradouro,
                                 const QString &uf, const QString &bairro)
{
    m_enderecos.clear();
    try {
        m_provedor->BuscarPorLogradouro(cidade, tipo, logradouro, uf, bairro);
    } catch (...) {
        m_enderecos.clear();
        throw;
    }
    return int(m_enderecos.size());
}

} // namespace tavil::fiscal
