#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <QString>

#include "fiscal/consultas/fsc_http.h"
#include "fiscal/dfe/fsc_exception.h"

namespace tavil::fiscal {

using EFscCEPException = EFscException;

struct TFscCEPEndereco
{
    QString CEP;
    QString Tipo_Logradouro;
    QString Logradouro;
    QString Complemento;
    QString Bairro;
    QString Municipio;
    QString UF;
    QString IBGE_Municipio;
    QString Altitude;
    QString Latitude;
    QString Longitude;
    QString IBGE_UF() const { return IBGE_Municipio.left(2); }
};

enum class TFscCEPWebService {
    wsNenhum,
    wsBuscarCep,
    wsCepLivre,
    wsRepublicaVirtual,
    wsBases4you,
    wsRNSolucoes,
    wsKingHost,
    wsByJG,
    wsCorreios,
    wsDevMedia,
    wsViaCep,
    wsCorreiosSIGEP,
    wsCepAberto,
    wsWSCep,
    wsOpenCep,
    wsBrasilAPI
};

class TFscCEP;

// A postal-code provider. The base offers neither search.
class TFscCEPWSClass
{
public:
    explicit TFscCEPWSClass(TFscCEP &owner) : m_owner(owner) {}
    virtual ~TFscCEPWSClass() = default;
    virtual QString NomeClasse() const { return QStringLiteral("TFscCEPWSClass"); }
    virtual QString URL() const { return {}; }
    virtual void BuscarPorCEP(const QString &cep);
    virtual void BuscarPorLogradouro(const QString &cidade, const QString &tipo, const QString &logradouro,
                                     const QString &uf, const QString &bairro);

protected:
    void TestarChave() const;
    void TestarUsuario() const;
    void BuscaEfetuada();
    // The base address of this provider's value of TFscCEPWebService (a setting of the component).
    QString URLDe(TFscCEPWebService ws) const;
    TFscCEP &m_owner;
};

// ViaCEP: GET <base><CEP>/xml, or <base><uf>/<municipality>/<street>/xml; XML answers.
class TFscWSViaCEP : public TFscCEPWSClass
{
public:
    using TFscCEPWSClass::TFscCEPWSClass;
    QString NomeClasse() const override { return QStringLiteral("TFscWSViaCEP"); }
    QString URL() const override;
    void BuscarPorCEP(const QString &cep) override;
    void BuscarPorLogradouro(const QString &cidade, const QString &tipo, const QString &logradouro,
                             const QString &uf, const QString &bairro) override;

private:
    void leResposta();
};

// Addresses by postal code or by street through the chosen provider (the search form uses ViaCEP).
class TFscCEP : public TFscHTTP
{
public:
    TFscCEP();
    ~TFscCEP() override;

    TFscCEPWebService WebService() const { return m_webService; }
    void SetWebService(TFscCEPWebService valor);
    TFscCEPWSClass &Provedor() { return *m_provedor; }
    QString URL() const { return m_provedor->URL(); }

    // Base address of the ViaCEP service.
    QString URLViaCEP = QStringLiteral("https://viacep.com.br/ws/");
    // Base addresses of the other providers (none of them selected by a screen).
    std::map<TFscCEPWebService, QString> URLsProvedores;
    // The IBGE look-up the Correios provider fills a missing municipality code through.
    QString URLServicoIBGE = QStringLiteral("https://servicodados.ibge.gov.br");
    QString ChaveAcesso;
    QString Usuario;
    platform::SenhaEmMemoria Senha;
    bool PesquisarIBGE = true;
    std::function<void()> OnBuscaEfetuada;

    std::vector<TFscCEPEndereco> &Enderecos() { return m_enderecos; }

    int BuscarPorCEP(const QString &cep);
    int BuscarPorLogradouro(const QString &cidade, const QString &tipo, const QString &logradouro,
                            const QString &uf, const QString &bairro);

private:
    TFscCEPWebService m_webService = TFscCEPWebService::wsNenhum;
    std::unique_ptr<TFscCEPWSClass> m_provedor;
    std::vector<TFscCEPEndereco> m_enderecos;
};

} // namespace tavil::fiscal
