// The postal-code providers other than ViaCEP. No screen selects them; each is made by its value of
// TFscCEPWebService, asks its base address (TFscCEP::URLsProvedores) and fills the component's addresses.
#pragma once

#include <map>
#include <memory>

#include "fiscal/consultas/fsc_cep.h"

namespace tavil::fiscal {

// The provider object of a value (the base, which offers neither search, for wsNenhum or an unknown value;
// wsCorreios and wsCorreiosSIGEP both make the Correios SIGEP provider). ViaCEP is made by the component.
std::unique_ptr<TFscCEPWSClass> CriaProvedorCEP(TFscCEP &dono, TFscCEPWebService ws);

// The providers' base addresses as the component starts with them.
std::map<TFscCEPWebService, QString> URLsPadraoProvedoresCEP();

// GET; answer as query-string text. Both searches need the access key; the street search needs the street,
// the municipality and the state.
class TFscWSBuscarCEP : public TFscCEPWSClass
{
public:
    using TFscCEPWSClass::TFscCEPWSClass;
    QString NomeClasse() const override { return QStringLiteral("TFscWSBuscarCEP"); }
    QString URL() const override { return URLDe(TFscCEPWebService::wsBuscarCep); }
    void BuscarPorCEP(const QString &cep) override;
    void BuscarPorLogradouro(const QString &cidade, const QString &tipo, const QString &logradouro,
                             const QString &uf, const QString &bairro) override;

private:
    void leResposta(const QString &cep);
};

// GET; CSV answer, one address a line. The access key is checked; the street search needs the municipality
// and the street.
class TFscWSCEPLivre : public TFscCEPWSClass
{
public:
    using TFscCEPWSClass::TFscCEPWSClass;
    QString NomeClasse() const override { return QStringLiteral("TFscWSCEPLivre"); }
    QString URL() const override { return URLDe(TFscCEPWebService::wsCepLivre); }
    void BuscarPorCEP(const QString &cep) override;
    void BuscarPorLogradouro(const QString &cidade, const QString &tipo, const QString &logradouro,
                             const QString &uf, const QString &bairro) override;
};

// GET; XML answer. No street search.
class TFscWSRepublicaVirtual : public TFscCEPWSClass
{
public:
    using TFscCEPWSClass::TFscCEPWSClass;
    QString NomeClasse() const override { return QStringLiteral("TFscWSRepublicaVirtual"); }
    QString URL() const override { return URLDe(TFscCEPWebService::wsRepublicaVirtual); }
    void BuscarPorCEP(const QString &cep) override;
};

// SOAP POST with the access key in the body. No street search.
class TFscWSBases4you : public TFscCEPWSClass
{
public:
    using TFscCEPWSClass::TFscCEPWSClass;
    QString NomeClasse() const override { return QStringLiteral("TFscWSBases4you"); }
    QString URL() const override { return URLDe(TFscCEPWebService::wsBases4you); }
    void BuscarPorCEP(const QString &cep) override;
};

// POST of a form with the access key as user key; XML answer. Both searches.
class TFscWSRNSolucoes : public TFscCEPWSClass
{
public:
    using TFscCEPWSClass::TFscCEPWSClass;
    QString NomeClasse() const override { return QStringLiteral("TFscWSRNSolucoes"); }
    QString URL() const override { return URLDe(TFscCEPWebService::wsRNSolucoes); }
    void BuscarPorCEP(const QString &cep) override;
    void BuscarPorLogradouro(const QString &cidade, const QString &tipo, const QString &logradouro,
                             const QString &uf, const QString &bairro) override;
};

// GET with the access key as authentication; XML answer. No street search.
class TFscWSKingHost : public TFscCEPWSClass
{
public:
    using TFscCEPWSClass::TFscCEPWSClass;
    QString NomeClasse() const override { return QStringLiteral("TFscWSKingHost"); }
    QString URL() const override { return URLDe(TFscCEPWebService::wsKingHost); }
    void BuscarPorCEP(const QString &cep) override;
};

// GET with user and password (checked); text answer "OK|..." a line. The street search needs the street, the
// municipality and the state.
class TFscWSByJG : public TFscCEPWSClass
{
public:
    using TFscCEPWSClass::TFscCEPWSClass;
    QString NomeClasse() const override { return QStringLiteral("TFscWSByJG"); }
    QString URL() const override { return URLDe(TFscCEPWebService::wsByJG); }
    void BuscarPorCEP(const QString &cep) override;
    void BuscarPorLogradouro(const QString &cidade, const QString &tipo, const QString &logradouro,
                             const QString &uf, const QString &bairro) override;
};

// SOAP POST with user and password in the body; with PesquisarIBGE the municipality code comes from the IBGE
// look-up (exact search by municipality and state). No street search.
class TFscWSCorreiosSIGEP : public TFscCEPWSClass
{
public:
    using TFscCEPWSClass::TFscCEPWSClass;
    QString NomeClasse() const override { return QStringLiteral("TFscWSCorreiosSIGEP"); }
    QString URL() const override { return URLDe(TFscCEPWebService::wsCorreiosSIGEP); }
    void BuscarPorCEP(const QString &cep) override;
};

// GET with the access key (checked); XML answer. No street search.
class TFscWSDevMedia : public TFscCEPWSClass
{
public:
    using TFscCEPWSClass::TFscCEPWSClass;
    QString NomeClasse() const override { return QStringLiteral("TFscWSDevMedia"); }
    QString URL() const override { return URLDe(TFscCEPWebService::wsDevMedia); }
    void BuscarPorCEP(const QString &cep) override;
};

// GET with the access key (checked) as a token; JSON answer with latitude, longitude and altitude. The street
// search needs the state and the municipality.
class TFscWSCEPAberto : public TFscCEPWSClass
{
public:
    using TFscCEPWSClass::TFscCEPWSClass;
    QString NomeClasse() const override { return QStringLiteral("TFscWSCEPAberto"); }
    QString URL() const override { return URLDe(TFscCEPWebService::wsCepAberto); }
    void BuscarPorCEP(const QString &cep) override;
    void BuscarPorLogradouro(const QString &cidade, const QString &tipo, const QString &logradouro,
                             const QString &uf, const QString &bairro) override;
};

// GET with the access key (checked); JSON answer with latitude, longitude and altitude. No street search.
class TFscWSWSCEP : public TFscCEPWSClass
{
public:
    using TFscCEPWSClass::TFscCEPWSClass;
    QString NomeClasse() const override { return QStringLiteral("TFscWSWSCEP"); }
    QString URL() const override { return URLDe(TFscCEPWebService::wsWSCep); }
    void BuscarPorCEP(const QString &cep) override;
};

// GET; JSON answer. No street search.
class TFscWSOpenCEP : public TFscCEPWSClass
{
public:
    using TFscCEPWSClass::TFscCEPWSClass;
    QString NomeClasse() const override { return QStringLiteral("TFscWSOpenCEP"); }
    QString URL() const override { return URLDe(TFscCEPWebService::wsOpenCep); }
    void BuscarPorCEP(const QString &cep) override;
};

// GET; JSON answer with latitude and longitude. No street search.
class TFscWSBrasilAPI : public TFscCEPWSClass
{
public:
    using TFscCEPWSClass::TFscCEPWSClass;
    QString NomeClasse() const override { return QStringLiteral("TFscWSBrasilAPI"); }
    QString URL() const override { return URLDe(TFscCEPWebService::wsBrasilAPI); }
    void BuscarPorCEP(const QString &cep) override;
};

} // namespace tavil::fiscal
