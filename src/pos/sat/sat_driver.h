#pragma once

#include <array>
#include <functional>
#include <memory>

#include <QByteArray>
#include <QString>

#include "pos/sat/sat_tipos.h"

namespace tavil::platform {
class TBibliotecaDinamica;
}
#include "fiscal/webservices/vfpe.h"

// The drivers that carry the SAT function set to one kind of device: none, the device maker's shared
// library (two stored models, bound alike: Linux x86-64 has one calling convention) and the MF-e
// through the fiscal integrator's folder exchange.
namespace tavil::pos::sat {

class TFscSAT;

// One prepared device call: runs the function and copies the text it returns. A library call holds the
// library until it returns, so it may outlive the driver (a call that came back late).
using TChamadaSAT = std::function<QByteArray()>;

class TFscSATClass
{
public:
    explicit TFscSATClass(TFscSAT &owner);
    virtual ~TFscSATClass();
    TFscSATClass(const TFscSATClass &) = delete;
    TFscSATClass &operator=(const TFscSATClass &) = delete;

    virtual TFscSATModelo Modelo() const { return TFscSATModelo::satNenhum; }
    virtual QString GetModeloStr() const { return QStringLiteral("Não Definido"); }
    QString ModeloStr() const { return GetModeloStr(); }
    virtual void LoadDLLFunctions();
    virtual void ReleaseDLLFunctions();
    void Inicializar() { LoadDLLFunctions(); }
    void DesInicializar() { ReleaseDLLFunctions(); }
    // True when a call may wait on a worker thread (a library); false runs it on the caller's thread.
    virtual bool ChamadaEmSegundoPlano() const { return false; }

    // The SAT function set: each prepares its call (binding errors are raised here).
    virtual TChamadaSAT AssociarAssinatura(const QString &CNPJvalue, const QString &assinaturaCNPJs);
    virtual TChamadaSAT AtivarSAT(int subComando, const QString &CNPJ, int cUF);
    virtual TChamadaSAT AtualizarSoftwareSAT();
    virtual TChamadaSAT BloquearSAT();
    virtual TChamadaSAT CancelarUltimaVenda(const QString &chave, const QByteArray &dadosCancelamento);
    virtual TChamadaSAT ComunicarCertificadoICPBRASIL(const QString &certificado);
    virtual TChamadaSAT ConfigurarInterfaceDeRede(const QString &dadosConfiguracao);
    virtual TChamadaSAT ConsultarNumeroSessao(int cNumeroDeSessao);
    virtual TChamadaSAT ConsultarSAT();
    virtual TChamadaSAT ConsultarStatusOperacional();
    virtual TChamadaSAT DesbloquearSAT();
    virtual TChamadaSAT EnviarDadosVenda(const QByteArray &dadosVenda);
    virtual TChamadaSAT ExtrairLogs();
    virtual TChamadaSAT TesteFimAFim(const QByteArray &dadosVenda);
    virtual TChamadaSAT TrocarCodigoDeAtivacao(const QString &codigoDeAtivacaoOuEmergencia, int opcao,
                                               const QString &novoCodigo);
    virtual TChamadaSAT ConsultarUltimaSessaoFiscal();

protected:
    [[noreturn]] void NaoImplementado(const QString &metodo) const;
    TFscSAT &m_owner;
};

// The device maker's library, loaded from the component's NomeDLL.
class TFscSATDinamico : public TFscSATClass
{
public:
    using TFscSATClass::TFscSATClass;
    ~TFscSATDinamico() override;

    void LoadDLLFunctions() override;
    void ReleaseDLLFunctions() override;
    bool ChamadaEmSegundoPlano() const override { return true; }
    // Binds one function (a bound one is left alone); raises the file or function error.
    void BindDLLFunction(const char *nome, void *&ponteiro);
    bool Vinculada(const char *nome) const;

    TChamadaSAT AssociarAssinatura(const QString &CNPJvalue, const QString &assinaturaCNPJs) override;
    TChamadaSAT AtivarSAT(int subComando, const QString &CNPJ, int cUF) override;
    TChamadaSAT AtualizarSoftwareSAT() override;
    TChamadaSAT BloquearSAT() override;
    TChamadaSAT CancelarUltimaVenda(const QString &chave, const QByteArray &dadosCancelamento) override;
    TChamadaSAT ComunicarCertificadoICPBRASIL(const QString &certificado) override;
    TChamadaSAT ConfigurarInterfaceDeRede(const QString &dadosConfiguracao) override;
    TChamadaSAT ConsultarNumeroSessao(int cNumeroDeSessao) override;
    TChamadaSAT ConsultarSAT() override;
    TChamadaSAT ConsultarStatusOperacional() override;
    TChamadaSAT DesbloquearSAT() override;
    TChamadaSAT EnviarDadosVenda(const QByteArray &dadosVenda) override;
    TChamadaSAT ExtrairLogs() override;
    TChamadaSAT TesteFimAFim(const QByteArray &dadosVenda) override;
    TChamadaSAT TrocarCodigoDeAtivacao(const QString &codigoDeAtivacaoOuEmergencia, int opcao,
                                       const QString &novoCodigo) override;
    TChamadaSAT ConsultarUltimaSessaoFiscal() override;

    static constexpr int kFuncoes = 16;
    static const std::array<const char *, kFuncoes> &NomesFuncoes();

private:
    void *funcao(int indice) const;
    // The path the library is opened by, after the file and trust checks.
    QString caminhoBiblioteca() const;
    std::shared_ptr<platform::TBibliotecaDinamica> m_biblioteca;
    std::array<void *, kFuncoes> m_funcoes{};
};

class TFscSATDinamico_cdecl : public TFscSATDinamico
{
public:
    using TFscSATDinamico::TFscSATDinamico;
    ~TFscSATDinamico_cdecl() override;
    TFscSATModelo Modelo() const override { return TFscSATModelo::satDinamico_cdecl; }
    QString GetModeloStr() const override { return QStringLiteral("Emulador_SAT_Dinamico_cdecl"); }
};

class TFscSATDinamico_stdcall : public TFscSATDinamico
{
public:
    using TFscSATDinamico::TFscSATDinamico;
    ~TFscSATDinamico_stdcall() override;
    TFscSATModelo Modelo() const override { return TFscSATModelo::satDinamico_stdcall; }
    QString GetModeloStr() const override { return QStringLiteral("Emulador_SAT_Dinamico"); }
};

// The MF-e through the fiscal integrator: one integrator command per operation.
class TFscSATMFe_integrador_XML : public TFscSATClass
{
public:
    explicit TFscSATMFe_integrador_XML(TFscSAT &owner);
    ~TFscSATMFe_integrador_XML() override;
    TFscSATModelo Modelo() const override { return TFscSATModelo::mfe_Integrador_XML; }
    QString GetModeloStr() const override { return QStringLiteral("MFe_Integrador_XML"); }
    void LoadDLLFunctions() override {}
    void ReleaseDLLFunctions() override {}

    TChamadaSAT AssociarAssinatura(const QString &CNPJvalue, const QString &assinaturaCNPJs) override;
    TChamadaSAT AtivarSAT(int subComando, const QString &CNPJ, int cUF) override;
    TChamadaSAT AtualizarSoftwareSAT() override;
    TChamadaSAT BloquearSAT() override;
    TChamadaSAT CancelarUltimaVenda(const QString &chave, const QByteArray &dadosCancelamento) override;
    TChamadaSAT ComunicarCertificadoICPBRASIL(const QString &certificado) override;
    TChamadaSAT ConfigurarInterfaceDeRede(const QString &dadosConfiguracao) override;
    TChamadaSAT ConsultarNumeroSessao(int cNumeroDeSessao) override;
    TChamadaSAT ConsultarSAT() override;
    TChamadaSAT ConsultarStatusOperacional() override;
    TChamadaSAT DesbloquearSAT() override;
    TChamadaSAT EnviarDadosVenda(const QByteArray &dadosVenda) override;
    TChamadaSAT ExtrairLogs() override;
    TChamadaSAT TesteFimAFim(const QByteArray &dadosVenda) override;
    TChamadaSAT TrocarCodigoDeAtivacao(const QString &codigoDeAtivacaoOuEmergencia, int opcao,
                                       const QString &novoCodigo) override;

    // The payment-validator messages, each as one command of the SAT component (its own session number,
    // its name in the log, closed with the answer's XML text).
    fiscal::TRespostaPagamento EnviarPagamento(fiscal::TEnviarPagamento pagamento);
    fiscal::TRespostaStatusPagamento EnviarStatusPagamento(fiscal::TStatusPagamento status);
    fiscal::TRespostaVerificarStatusValidador
    VerificarStatusValidador(fiscal::TVerificarStatusValidador pedido);
    fiscal::TRetornoRespostaFiscal RespostaFiscal(fiscal::TRespostaFiscal resposta);

private:
    template <typename R> R validador(const QString &nome, const std::function<R()> &chamada);
    using Parametros = std::vector<std::pair<QString, QString>>;
    TChamadaSAT comando(const QString &metodo, Parametros parametros);
    fiscal::TFscIntegrador &m_integrador;
    std::function<void(int &)> m_sessaoAnterior;
    std::function<void(const QString &, bool &)> m_logAnterior;
};

// XML as one line: line breaks removed, runs of blanks made one, "> <" made "><".
QString AjustaXmlMFe(const QString &xml);
// The integrator's command text with the activation and new codes replaced by asterisks.
QString MascaraCodigosIntegrador(const QString &texto);

} // namespace tavil::pos::sat
