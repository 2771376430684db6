#include "fiscal/consultas/fsc_cep.h"

#include <memory>

#include <QUrl>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include "fiscal/dfe/formato_campo.h"

namespace tavil::fiscal {

namespace {

struct LiberaDoc
{
    void operator()(xmlDoc *d) const { xmlFreeDoc(d); }
};

QString nome(const xmlNode *n)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(n->name));
}

QString texto(const xmlNode *n)
{
    xmlChar *t = xmlNodeGetContent(n);
    const QString r = QString::fromUtf8(reinterpret_cast<const char *>(t)).trimmed();
    xmlFree(t);
    return r;
}

// The child element of that name (any case), or null.
const xmlNode *filho(const xmlNode *pai, const char *procurado)
{
    for (const xmlNode *c = pai->children; c; c = c->next) {
        if (c->type == XML_ELEMENT_NODE &&
            nome(c).compare(QLatin1String(procurado), Qt::CaseInsensitive) == 0)
            return c;
    }
    return nullptr;
}

QString valor(const xmlNode *pai, const char *procurado)
{
    const xmlNode *n = filho(pai, procurado);
    return n ? texto(n) : QString();
}

// Every element holding a non-empty "cep" is one address, in document order.
void coletaEnderecos(const xmlNode *no, std::vector<TFscCEPEndereco> &enderecos)
{
    for (const xmlNode *n = no; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        if (!valor(n, "cep").isEmpty()) {
            TFscCEPEndereco e;
            e.CEP = valor(n, "cep");
            e.Logradouro = valor(n, "logradouro");
            e.Complemento = valor(n, "complemento");
            e.Bairro = valor(n, "bairro");
            e.Municipio = valor(n, "localidade");
            e.UF = valor(n, "uf");
            e.IBGE_Municipio = valor(n, "ibge");
            enderecos.push_back(e);
        } else {
            coletaEnderecos(n->children, enderecos);
        }
    }
}

QString paraEndereco(const QString &texto)
{
    return RetiraAcentos(texto.trimmed()).toLower();
}

} // namespace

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

void TFscCEPWSClass::TestarUsuario() const
{
    if (m_owner.Usuario.trimmed().isEmpty())
        throw EFscCEPException(QStringLiteral("Usuario é obrigatório e deve ser informado!"));
    if (m_owner.Senha.isEmpty())
        throw EFscCEPException(QStringLiteral("Senha é obrigatório e deve ser informado!"));
}

void TFscCEPWSClass::BuscaEfetuada()
{
    if (m_owner.OnBuscaEfetuada)
        m_owner.OnBuscaEfetuada();
}

QString TFscWSViaCEP::URL() const
{
    QString base = m_owner.URLViaCEP.trimmed();
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    return base;
}

void TFscWSViaCEP::BuscarPorCEP(const QString &cep)
{
    m_owner.HTTPGet(URL() + cep + QStringLiteral("/xml"));
    leResposta();
}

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
    m_owner.HTTPGet(URL() + QString::fromLatin1(QUrl::toPercentEncoding(caminho, "/")));
    leResposta();
}

void TFscWSViaCEP::leResposta()
{
    const QByteArray &corpo = m_owner.RespHTTP;
    std::unique_ptr<xmlDoc, LiberaDoc> doc(
        xmlReadMemory(corpo.constData(), int(corpo.size()), nullptr, nullptr,
                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (!doc || doc->intSubset)
        throw EFscCEPException(QStringLiteral("Resposta inválida do serviço de CEP."));
    coletaEnderecos(xmlDocGetRootElement(doc.get()), m_owner.Enderecos());
    BuscaEfetuada();
}

TFscCEP::TFscCEP() : m_provedor(std::make_unique<TFscCEPWSClass>(*this)) {}

TFscCEP::~TFscCEP() = default;

void TFscCEP::SetWebService(TFscCEPWebService valor)
{
    if (valor == m_webService)
        return;
    m_webService = valor;
    // ViaCEP is the provider the search form selects; the others are not offered here.
    if (valor == TFscCEPWebService::wsViaCep)
        m_provedor = std::make_unique<TFscWSViaCEP>(*this);
    else
        m_provedor = std::make_unique<TFscCEPWSClass>(*this);
}

int TFscCEP::BuscarPorCEP(const QString &cep)
{
    m_enderecos.clear();
    QString digitos;
    for (const QChar c : cep) {
        if (c.isDigit())
            digitos += c;
    }
    if (digitos.isEmpty())
        throw EFscCEPException(QStringLiteral("CEP é obrigatório e deve ser informado!"));
    try {
        m_provedor->BuscarPorCEP(digitos);
    } catch (...) {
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
