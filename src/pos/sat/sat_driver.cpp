// The SAT drivers: the empty one, the device maker's library and the MF-e through the integrator.
#include "pos/sat/sat_driver.h"

#include <cstring>

#include <QFileInfo>
#include <QRegularExpression>

#include "fiscal/webservices/integrador.h"
#include "platform/core/program_folder.h"
#include "platform/device/dynamic_library.h"
#include "pos/sat/sat.h"
#include "shared/routines/desktop/launching.h"

namespace tavil::pos::sat {

namespace {

enum Funcao {
    fAssociarAssinatura,
    fAtivarSAT,
    fAtualizarSoftwareSAT,
    fBloquearSAT,
    fCancelarUltimaVenda,
    fComunicarCertificadoICPBRASIL,
    fConfigurarInterfaceDeRede,
    fConsultarNumeroSessao,
    fConsultarSAT,
    fConsultarStatusOperacional,
    fDesbloquearSAT,
    fEnviarDadosVenda,
    fExtrairLogs,
    fTesteFimAFim,
    fTrocarCodigoDeAtivacao,
    fConsultarUltimaSessaoFiscal
};

// A device's answer is a short "|" text; a document inside stays far below this.
constexpr std::size_t kMaximoResposta = 32u * 1024u * 1024u;

QByteArray copiaResposta(const char *texto)
{
    if (!texto)
        return QByteArray();
    return QByteArray(texto, qsizetype(::strnlen(texto, kMaximoResposta)));
}

using F0 = const char *(*)(int);
using F1 = const char *(*)(int, const char *);
using F2 = const char *(*)(int, const char *, const char *);
using F3 = const char *(*)(int, const char *, const char *, const char *);
using FInt = const char *(*)(int, const char *, int);
using FAtivar = const char *(*)(int, int, const char *, const char *, int);
using FTrocar = const char *(*)(int, const char *, int, const char *, const char *);

QString erroFuncao(const QString &nome, const QString &biblioteca)
{
    return QStringLiteral("Erro ao carregar a função: %1 na Biblioteca: %2").arg(nome, biblioteca);
}

} // namespace

// ---- base

TFscSATClass::TFscSATClass(TFscSAT &owner) : m_owner(owner) {}

TFscSATClass::~TFscSATClass() = default;

void TFscSATClass::NaoImplementado(const QString &metodo) const
{
    throw EFscSATErro(QStringLiteral("Procedure: %1 \r\n não implementada para o SAT: %2\r\n\r\n"
                                     "Ajude no desenvolvimento deste componente: escreva o que o seu "
                                     "equipamento precisa.")
                          .arg(metodo, ModeloStr()));
}

void TFscSATClass::LoadDLLFunctions()
{
    NaoImplementado(QStringLiteral("LoadDLLFunctions"));
}

void TFscSATClass::ReleaseDLLFunctions() {}

TChamadaSAT TFscSATClass::AssociarAssinatura(const QString &, const QString &)
{
    NaoImplementado(QStringLiteral("AssociarAssinatura"));
}
TChamadaSAT TFscSATClass::AtivarSAT(int, const QString &, int)
{
    NaoImplementado(QStringLiteral("AtivarSAT"));
}
TChamadaSAT TFscSATClass::AtualizarSoftwareSAT()
{
    NaoImplementado(QStringLiteral("AtualizarSoftwareSAT"));
}
TChamadaSAT TFscSATClass::BloquearSAT()
{
    NaoImplementado(QStringLiteral("BloquearSAT"));
}
TChamadaSAT TFscSATClass::CancelarUltimaVenda(const QString &, const QByteArray &)
{
    NaoImplementado(QStringLiteral("CancelarUltimaVenda"));
}
TChamadaSAT TFscSATClass::ComunicarCertificadoICPBRASIL(const QString &)
{
    NaoImplementado(QStringLiteral("ComunicarCertificadoICPBRASIL"));
}
TChamadaSAT TFscSATClass::ConfigurarInterfaceDeRede(const QString &)
{
    NaoImplementado(QStringLiteral("ConfigurarInterfaceDeRede"));
}
TChamadaSAT TFscSATClass::ConsultarNumeroSessao(int)
{
    NaoImplementado(QStringLiteral("ConsultarNumeroSessao"));
}
TChamadaSAT TFscSATClass::ConsultarSAT()
{
    NaoImplementado(QStringLiteral("ConsultarSAT"));
}
TChamadaSAT TFscSATClass::ConsultarStatusOperacional()
{
    NaoImplementado(QStringLiteral("ConsultarStatusOperacional"));
}
TChamadaSAT TFscSATClass::DesbloquearSAT()
{
    NaoImplementado(QStringLiteral("DesbloquearSAT"));
}
TChamadaSAT TFscSATClass::EnviarDadosVenda(const QByteArray &)
{
    NaoImplementado(QStringLiteral("EnviarDadosVenda"));
}
TChamadaSAT TFscSATClass::ExtrairLogs()
{
    NaoImplementado(QStringLiteral("ExtrairLogs"));
}
TChamadaSAT TFscSATClass::TesteFimAFim(const QByteArray &)
{
    NaoImplementado(QStringLiteral("TesteFimAFim"));
}
TChamadaSAT TFscSATClass::TrocarCodigoDeAtivacao(const QString &, int, const QString &)
{
    NaoImplementado(QStringLiteral("TrocarCodigoDeAtivacao"));
}
TChamadaSAT TFscSATClass::ConsultarUltimaSessaoFiscal()
{
    NaoImplementado(QStringLiteral("ConsultarUltimaSessaoFiscal"));
}

// ---- library

const std::array<const char *, TFscSATDinamico::kFuncoes> &TFscSATDinamico::NomesFuncoes()
{
    static const std::array<const char *, kFuncoes> nomes = {"AssociarAssinatura",
                                                             "AtivarSAT",
                                                             "AtualizarSoftwareSAT",
                                                             "BloquearSAT",
                                                             "CancelarUltimaVenda",
                                                             "ComunicarCertificadoICPBRASIL",
                                                             "ConfigurarInterfaceDeRede",
                                                             "ConsultarNumeroSessao",
                                                             "ConsultarSAT",
                                                             "ConsultarStatusOperacional",
                                                             "DesbloquearSAT",
                                                             "EnviarDadosVenda",
                                                             "ExtrairLogs",
                                                             "TesteFimAFim",
                                                             "TrocarCodigoDeAtivacao",
                                                             "ConsultarUltimaSessaoFiscal"};
    return nomes;
}

TFscSATDinamico::~TFscSATDinamico()
{
    TFscSATDinamico::ReleaseDLLFunctions();
}

TFscSATDinamico_cdecl::~TFscSATDinamico_cdecl() = default;
TFscSATDinamico_stdcall::~TFscSATDinamico_stdcall() = default;

void TFscSATDinamico::LoadDLLFunctions()
{
    for (int i = 0; i < kFuncoes - 1; ++i)
        BindDLLFunction(NomesFuncoes()[i], m_funcoes[i]);
    try {
        BindDLLFunction(NomesFuncoes()[fConsultarUltimaSessaoFiscal],
                        m_funcoes[fConsultarUltimaSessaoFiscal]);
    } catch (const EFscSATErro &) {
        // older libraries lack it
    }
}

void TFscSATDinamico::ReleaseDLLFunctions()
{
    m_biblioteca.reset(); // a call still under way keeps its own reference
    m_funcoes.fill(nullptr);
}

bool TFscSATDinamico::Vinculada(const char *nome) const
{
    for (int i = 0; i < kFuncoes; ++i)
        if (std::strcmp(NomesFuncoes()[i], nome) == 0)
            return m_funcoes[i] != nullptr;
    return false;
}

QString TFscSATDinamico::caminhoBiblioteca() const
{
    const QString nome = m_owner.NomeDLL();
    QString caminho;
    if (nome.contains(QLatin1Char('/'))) {
        caminho = QFileInfo(nome).isAbsolute() ? nome : platform::programFolder() + QLatin1Char('/') + nome;
        if (!QFileInfo(caminho).isFile())
            throw EFscSATErro(QStringLiteral("Arquivo não encontrado: ") + nome);
    } else {
        // a bare name: the program folder, else the system's library search (never the working folder)
        const QString local = platform::programFolder() + QLatin1Char('/') + nome;
        if (!QFileInfo(local).isFile())
            return nome;
        caminho = local;
    }
    const QString absoluto = QFileInfo(caminho).absoluteFilePath();
    if (!shared::ArquivoInstalacaoConfiavel(absoluto, QFileInfo(absoluto).absolutePath(), false))
        throw EFscSATErro(
            QStringLiteral("A biblioteca %1 pode ser alterada por outros usuários e não será carregada")
                .arg(absoluto));
    return absoluto;
}

void TFscSATDinamico::BindDLLFunction(const char *nome, void *&ponteiro)
{
    if (ponteiro)
        return;
    const QString erro = erroFuncao(QLatin1String(nome), m_owner.NomeDLL());
    if (!m_biblioteca) {
        const QString caminho = caminhoBiblioteca();
        auto biblioteca = std::make_shared<platform::TBibliotecaDinamica>();
        if (!biblioteca->Carregar(caminho))
            throw EFscSATErro(erro);
        m_biblioteca = std::move(biblioteca);
    }
    ponteiro = m_biblioteca->Funcao(nome);
    if (!ponteiro)
        throw EFscSATErro(erro);
}

void *TFscSATDinamico::funcao(int indice) const
{
    void *f = m_funcoes[indice];
    if (!f)
        throw EFscSATErro(erroFuncao(QLatin1String(NomesFuncoes()[indice]), m_owner.NomeDLL()));
    return f;
}

#define SAT_CONTEXTO                                                                                         \
    auto biblioteca = m_biblioteca;                                                                          \
    const int sessao = m_owner.numeroSessao();                                                               \
    const QByteArray codigo = m_owner.codigoDeAtivacao()

TChamadaSAT TFscSATDinamico::AssociarAssinatura(const QString &CNPJvalue, const QString &assinaturaCNPJs)
{
    auto f = reinterpret_cast<F3>(funcao(fAssociarAssinatura));
    SAT_CONTEXTO;
    return [=, a = CNPJvalue.toUtf8(), b = assinaturaCNPJs.toUtf8()] {
        return copiaResposta(f(sessao, codigo.constData(), a.constData(), b.constData()));
    };
}

TChamadaSAT TFscSATDinamico::AtivarSAT(int subComando, const QString &CNPJ, int cUF)
{
    auto f = reinterpret_cast<FAtivar>(funcao(fAtivarSAT));
    SAT_CONTEXTO;
    return [=, c = CNPJ.toUtf8()] {
        return copiaResposta(f(sessao, subComando, codigo.constData(), c.constData(), cUF));
    };
}

#define SAT_SO_CODIGO(Nome)                                                                                  \
    TChamadaSAT TFscSATDinamico::Nome()                                                                      \
    {                                                                                                        \
        auto f = reinterpret_cast<F1>(funcao(f##Nome));                                                      \
        SAT_CONTEXTO;                                                                                        \
        return [=] { return copiaResposta(f(sessao, codigo.constData())); };                                 \
    }

SAT_SO_CODIGO(AtualizarSoftwareSAT)
SAT_SO_CODIGO(BloquearSAT)
SAT_SO_CODIGO(ConsultarStatusOperacional)
SAT_SO_CODIGO(DesbloquearSAT)
SAT_SO_CODIGO(ExtrairLogs)
SAT_SO_CODIGO(ConsultarUltimaSessaoFiscal)

TChamadaSAT TFscSATDinamico::CancelarUltimaVenda(const QString &chave, const QByteArray &dadosCancelamento)
{
    auto f = reinterpret_cast<F3>(funcao(fCancelarUltimaVenda));
    SAT_CONTEXTO;
    return [=, c = chave.toUtf8()] {
        return copiaResposta(f(sessao, codigo.constData(), c.constData(), dadosCancelamento.constData()));
    };
}

TChamadaSAT TFscSATDinamico::ComunicarCertificadoICPBRASIL(const QString &certificado)
{
    auto f = reinterpret_cast<F2>(funcao(fComunicarCertificadoICPBRASIL));
    SAT_CONTEXTO;
    return
        [=, c = certificado.toUtf8()] { return copiaResposta(f(sessao, codigo.constData(), c.constData())); };
}

TChamadaSAT TFscSATDinamico::ConfigurarInterfaceDeRede(const QString &dadosConfiguracao)
{
    auto f = reinterpret_cast<F2>(funcao(fConfigurarInterfaceDeRede));
    SAT_CONTEXTO;
    return [=, d = dadosConfiguracao.toUtf8()] {
        return copiaResposta(f(sessao, codigo.constData(), d.constData()));
    };
}

TChamadaSAT TFscSATDinamico::ConsultarNumeroSessao(int cNumeroDeSessao)
{
    auto f = reinterpret_cast<FInt>(funcao(fConsultarNumeroSessao));
    SAT_CONTEXTO;
    return [=] { return copiaResposta(f(sessao, codigo.constData(), cNumeroDeSessao)); };
}

TChamadaSAT TFscSATDinamico::ConsultarSAT()
{
    auto f = reinterpret_cast<F0>(funcao(fConsultarSAT));
    auto biblioteca = m_biblioteca;
    const int sessao = m_owner.numeroSessao();
    return [=] { return copiaResposta(f(sessao)); };
}

TChamadaSAT TFscSATDinamico::EnviarDadosVenda(const QByteArray &dadosVenda)
{
    auto f = reinterpret_cast<F2>(funcao(fEnviarDadosVenda));
    SAT_CONTEXTO;
    return [=] { return copiaResposta(f(sessao, codigo.constData(), dadosVenda.constData())); };
}

TChamadaSAT TFscSATDinamico::TesteFimAFim(const QByteArray &dadosVenda)
{
    auto f = reinterpret_cast<F2>(funcao(fTesteFimAFim));
    SAT_CONTEXTO;
    return [=] { return copiaResposta(f(sessao, codigo.constData(), dadosVenda.constData())); };
}

TChamadaSAT TFscSATDinamico::TrocarCodigoDeAtivacao(const QString &codigoDeAtivacaoOuEmergencia, int opcao,
                                                    const QString &novoCodigo)
{
    auto f = reinterpret_cast<FTrocar>(funcao(fTrocarCodigoDeAtivacao));
    SAT_CONTEXTO;
    const QByteArray usado =
        codigoDeAtivacaoOuEmergencia.isEmpty() ? codigo : codigoDeAtivacaoOuEmergencia.toUtf8();
    return [=, n = novoCodigo.toUtf8()] {
        return copiaResposta(f(sessao, usado.constData(), opcao, n.constData(), n.constData()));
    };
}

#undef SAT_SO_CODIGO
#undef SAT_CONTEXTO

// ---- MF-e

QString AjustaXmlMFe(const QString &xml)
{
    QString r = xml;
    r.remove(QLatin1String("\r\n")).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    while (r.contains(QLatin1String("  ")))
        r.replace(QLatin1String("  "), QLatin1String(" "));
    r.replace(QLatin1String("> <"), QLatin1String("><"));
    return r;
}

QString MascaraCodigosIntegrador(const QString &texto)
{
    static const QRegularExpression codigo(QStringLiteral(
        "<Nome>(?:codigoDeAtivacao|novoCodigo|confNovoCodigo)</Nome>\\s*<Valor>(.*?)</Valor>"));
    return MascaraCaptura(texto, codigo, 1);
}

namespace {

fiscal::TFscIntegrador &integradorDe(TFscSAT &owner)
{
    if (!owner.Integrador())
        throw EFscSATErro(QStringLiteral("Componente FscIntegrador não atribuido a FscSAT"));
    return *owner.Integrador();
}

QString cdata(const QString &valor)
{
    return QStringLiteral("<![CDATA[") + valor + QStringLiteral("]]>");
}

} // namespace

TFscSATMFe_integrador_XML::TFscSATMFe_integrador_XML(TFscSAT &owner)
    : TFscSATClass(owner), m_integrador(integradorDe(owner))
{
    m_sessaoAnterior = m_integrador.OnGetNumeroSessao;
    m_logAnterior = m_integrador.OnGravarLog;
    m_integrador.OnGetNumeroSessao = [this](int &numero) { numero = m_owner.numeroSessao(); };
    m_integrador.OnGravarLog = [this](const QString &linha, bool &tratado) {
        m_owner.DoLog(MascaraCodigosIntegrador(linha));
        tratado = true;
    };
}

TFscSATMFe_integrador_XML::~TFscSATMFe_integrador_XML()
{
    m_integrador.OnGetNumeroSessao = m_sessaoAnterior;
    m_integrador.OnGravarLog = m_logAnterior;
}

TChamadaSAT TFscSATMFe_integrador_XML::comando(const QString &metodo, Parametros parametros)
{
    return [this, metodo, parametros = std::move(parametros)] {
        m_integrador.Clear();
        m_integrador.NomeComponente = QStringLiteral("MF-e");
        m_integrador.SetNomeMetodo(metodo, false);
        for (const auto &[nome, valor] : parametros)
            m_integrador.AdicionarParametro(nome, valor);
        return m_integrador.Enviar(true).toUtf8();
    };
}

#define MFE_CODIGO QStringLiteral("codigoDeAtivacao"), QString::fromUtf8(m_owner.codigoDeAtivacao())

TChamadaSAT TFscSATMFe_integrador_XML::AssociarAssinatura(const QString &CNPJvalue,
                                                          const QString &assinaturaCNPJs)
{
    return comando(QStringLiteral("AssociarAssinatura"),
                   {{MFE_CODIGO},
                    {QStringLiteral("cnpjValue"), CNPJvalue},
                    {QStringLiteral("assinaturaCNPJs"), assinaturaCNPJs}});
}

TChamadaSAT TFscSATMFe_integrador_XML::AtivarSAT(int subComando, const QString &CNPJ, int cUF)
{
    return comando(QStringLiteral("AtivarMFe"), {{QStringLiteral("subComando"), QString::number(subComando)},
                                                 {MFE_CODIGO},
                                                 {QStringLiteral("CNPJ"), CNPJ},
                                                 {QStringLiteral("cUF"), QString::number(cUF)}});
}

TChamadaSAT TFscSATMFe_integrador_XML::AtualizarSoftwareSAT()
{
    return comando(QStringLiteral("AtualizarSoftwareMFe"), {{MFE_CODIGO}});
}

TChamadaSAT TFscSATMFe_integrador_XML::BloquearSAT()
{
    return comando(QStringLiteral("BloquearMFe"), {{MFE_CODIGO}});
}

TChamadaSAT TFscSATMFe_integrador_XML::CancelarUltimaVenda(const QString &chave,
                                                           const QByteArray &dadosCancelamento)
{
    QString digitos;
    for (const QChar c : chave)
        if (c.isDigit() && c.unicode() < 128)
            digitos += c;
    return comando(
        QStringLiteral("CancelarUltimaVenda"),
        {{MFE_CODIGO},
         {QStringLiteral("chave"), digitos},
         {QStringLiteral("dadosCancelamento"), cdata(AjustaXmlMFe(QString::fromUtf8(dadosCancelamento)))}});
}

TChamadaSAT TFscSATMFe_integrador_XML::ComunicarCertificadoICPBRASIL(const QString &certificado)
{
    return comando(QStringLiteral("ComunicarCertificadoICPBRASIL"),
                   {{MFE_CODIGO}, {QStringLiteral("certificado"), certificado}});
}

TChamadaSAT TFscSATMFe_integrador_XML::ConfigurarInterfaceDeRede(const QString &dadosConfiguracao)
{
    return comando(
        QStringLiteral("ConfigurarInterfaceDeRedeMFE"),
        {{MFE_CODIGO},
         {QStringLiteral("dadosConfiguracao"),
          QStringLiteral("<![CDATA[") + AjustaXmlMFe(dadosConfiguracao) + QStringLiteral("|||]]>")}});
}

TChamadaSAT TFscSATMFe_integrador_XML::ConsultarNumeroSessao(int cNumeroDeSessao)
{
    return comando(QStringLiteral("ConsultarNumeroSessao"),
                   {{MFE_CODIGO}, {QStringLiteral("cNumeroDeSessao"), QString::number(cNumeroDeSessao)}});
}

TChamadaSAT TFscSATMFe_integrador_XML::ConsultarSAT()
{
    return comando(QStringLiteral("ConsultarMFe"), {});
}

TChamadaSAT TFscSATMFe_integrador_XML::ConsultarStatusOperacional()
{
    return comando(QStringLiteral("ConsultarStatusOperacionalMFE"), {{MFE_CODIGO}});
}

TChamadaSAT TFscSATMFe_integrador_XML::DesbloquearSAT()
{
    return comando(QStringLiteral("DesbloquearMFe"), {{MFE_CODIGO}});
}

TChamadaSAT TFscSATMFe_integrador_XML::EnviarDadosVenda(const QByteArray &dadosVenda)
{
    return comando(QStringLiteral("EnviarDadosVenda"),
                   {{MFE_CODIGO},
                    {QStringLiteral("dadosVenda"), cdata(AjustaXmlMFe(QString::fromUtf8(dadosVenda)))},
                    {QStringLiteral("nrDocumento"), QString::number(m_owner.numeroSessao())}});
}

TChamadaSAT TFscSATMFe_integrador_XML::ExtrairLogs()
{
    return comando(QStringLiteral("ExtrairLogs"), {{MFE_CODIGO}});
}

TChamadaSAT TFscSATMFe_integrador_XML::TesteFimAFim(const QByteArray &dadosVenda)
{
    return comando(
        QStringLiteral("TesteFimAFim"),
        {{MFE_CODIGO}, {QStringLiteral("dadosVenda"), cdata(AjustaXmlMFe(QString::fromUtf8(dadosVenda)))}});
}

TChamadaSAT TFscSATMFe_integrador_XML::TrocarCodigoDeAtivacao(const QString &codigoDeAtivacaoOuEmergencia,
                                                              int opcao, const QString &novoCodigo)
{
    const QString usado = codigoDeAtivacaoOuEmergencia.isEmpty()
                              ? QString::fromUtf8(m_owner.codigoDeAtivacao())
                              : codigoDeAtivacaoOuEmergencia;
    return comando(QStringLiteral("TrocarCodigoDeAtivacao"),
                   {{QStringLiteral("codigoDeAtivacao"), usado},
                    {QStringLiteral("opcao"), QString::number(opcao)},
                    {QStringLiteral("novoCodigo"), novoCodigo},
                    {QStringLiteral("confNovoCodigo"), novoCodigo}});
}

#undef MFE_CODIGO

template <typename R>
R TFscSATMFe_integrador_XML::validador(const QString &nome, const std::function<R()> &chamada)
{
    m_owner.DoLog(nome);
    m_owner.IniciaComando();
    R resposta;
    try {
        resposta = chamada();
    } catch (...) {
        m_owner.FinalizaComando(QString());
        throw;
    }
    m_owner.FinalizaComando(resposta.XML);
    return resposta;
}

fiscal::TRespostaPagamento TFscSATMFe_integrador_XML::EnviarPagamento(fiscal::TEnviarPagamento pagamento)
{
    return validador<fiscal::TRespostaPagamento>(QStringLiteral("EnviarPagamento"), [&] {
        return fiscal::EnviarPagamento(m_integrador, std::move(pagamento));
    });
}

fiscal::TRespostaStatusPagamento
TFscSATMFe_integrador_XML::EnviarStatusPagamento(fiscal::TStatusPagamento status)
{
    return validador<fiscal::TRespostaStatusPagamento>(QStringLiteral("EnviarStatusPagamento"), [&] {
        return fiscal::EnviarStatusPagamento(m_integrador, std::move(status));
    });
}

fiscal::TRespostaVerificarStatusValidador
TFscSATMFe_integrador_XML::VerificarStatusValidador(fiscal::TVerificarStatusValidador pedido)
{
    return validador<fiscal::TRespostaVerificarStatusValidador>(
        QStringLiteral("VerificarStatusValidador"),
        [&] { return fiscal::VerificarStatusValidador(m_integrador, std::move(pedido)); });
}

fiscal::TRetornoRespostaFiscal TFscSATMFe_integrador_XML::RespostaFiscal(fiscal::TRespostaFiscal resposta)
{
    return validador<fiscal::TRetornoRespostaFiscal>(QStringLiteral("RespostaFiscal"), [&] {
        return fiscal::RespostaFiscal(m_integrador, std::move(resposta));
    });
}

} // namespace tavil::pos::sat
