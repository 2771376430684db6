#pragma once

#include <memory>

#include <QString>
#include <QStringList>

#include "platform/xml/senha_memoria.h"

namespace tavil::fiscal {
class TFscNFe;
}

// The registry look-up service: given a CNPJ or CPF, what an official registry says of it. One interface,
// IConsultaCadastro, with two sources: the state authorities' taxpayer query through the NF-e component
// with the store's certificate, state by state, and the public CNPJ service (JSON over verified TLS). The
// service shows nothing: what it learns, failures included, goes back in a TDadosConsulta.
namespace tavil::backoffice {

enum class TTipoConsulta { tpBrasilApi = 0, tpSefaz = 1 };

// The NF-e component settings the state-authority source uses.
struct TFsc
{
    QString UFEmitente;
    QString UFDocumento;
    bool LeArqCert = false;
    QString ArquivoPFX;
    platform::SenhaEmMemoria SenhaArquivoPFX; // restored from its stored form; never logged
    QString PathSchemas;
    QString NumeroSerieCert;
    int SSLXmlSignLib = 0;
    int SSLHttpLib = 0;
    int SSLCryptLib = 0;
    int SSLLib = 0;
    // The installation's service-address table and further trusted authorities (empty: the component's
    // defaults from the program folder and tavil.ini [FISCAL]).
    QString IniServicos;
    QString ArquivoCAs;
};

struct TConfig
{
    TTipoConsulta tipoConsulta = TTipoConsulta::tpBrasilApi;
    TFsc fsc;
};

struct TCnae
{
    QString cnae;
    QString descricao;
};

struct TEndereco
{
    QString tipo;
    QString logradouro;
    QString numero;
    QString complemento;
    QString bairro;
    QString cep;
    QString uf;
    QString municipio;
    QString codigoMunicipioIbge;
};

// The result of a look-up; one record may serve several look-ups, each overwriting what it sets.
struct TDadosConsulta
{
    int codigoErro = 0;
    QString descricaoErro;
    QString fonteDados;
    bool interromperConsultas = false;
    QString cnpjCpf;
    QString inscricaoEstadual;
    QString razaoSocial;
    QString nomeFantasia;
    QString descSituacaoCadastral;
    QString dataSituacaoCadastral; // dd/mm/yyyy
    QString dataInicioAtividade;   // dd/mm/yyyy
    QString email;
    TCnae cnaeFiscal;
    TEndereco endereco;
};

class IConsultaCadastro
{
public:
    virtual ~IConsultaCadastro() = default;
    // Looks the document up and fills `dados`; success is codigoErro 0. Raises only on faults the source
    // does not turn into an error code (a component fault, an invalid document for the authority).
    virtual void consultaCadastro(const QString &cnpjCpf, TDadosConsulta &dados) = 0;
};

// The public CNPJ service: GET <URLBase>/api/cnpj/v1/<document>.
class TConsultaCadastroBrasilApi : public IConsultaCadastro
{
public:
    TConsultaCadastroBrasilApi(); // the address and authorities from the installation's settings
    void consultaCadastro(const QString &cnpjCpf, TDadosConsulta &dados) override;

    QString URLBase;
    QString ArquivoCAs; // PEM file of further trusted authorities; empty: the system's bundle only
    int TimeOutSegundos = 30;
};

// The state authorities' taxpayer query through the NF-e component built from the configuration.
class TConsultaCadastroSefaz : public IConsultaCadastro
{
public:
    explicit TConsultaCadastroSefaz(const TConfig &config);
    ~TConsultaCadastroSefaz() override;
    void consultaCadastro(const QString &cnpjCpf, TDadosConsulta &dados) override;

    // The order in which the states are asked: the store's, the document's (when different), then the
    // others in the fixed list, each at most once.
    QStringList ListaUFsConsulta() const;
    fiscal::TFscNFe &Componente() { return *m_nfe; }

private:
    std::unique_ptr<fiscal::TFscNFe> m_nfe;
    QString m_ufEmitente;
    QString m_ufDocumento;
};

class TFactoryConsultaCadastro
{
public:
    // A new source of the kind named; raises "Opção não disponível" for any other.
    static std::shared_ptr<IConsultaCadastro> getConsultaCadastro(const TConfig &config);
};

} // namespace tavil::backoffice
