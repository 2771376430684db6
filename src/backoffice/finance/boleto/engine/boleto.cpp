#include "backoffice/finance/boleto/engine/boleto.h"

#include <mutex>
#include <utility>

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include "backoffice/finance/boleto/engine/boleto_erro.h"
#include "platform/core/valor_recebido.h"
#include "platform/core/cp1252.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice::boleto {

namespace {

struct BoletoWSInstalado
{
    std::mutex trava;
    TFabricaBoletoWS fabrica;
};

BoletoWSInstalado &boletoWS()
{
    static BoletoWSInstalado b;
    return b;
}

// The base configuration's Enviar behind the dispatcher's face: what a send does without a bank interface.
class EnvioBase : public TBoletoWSEnvio
{
public:
    explicit EnvioBase(TFscWebService &ws) : m_ws(ws) {}
    bool Enviar() override { return m_ws.Enviar(); }

private:
    TFscWebService &m_ws;
};

// Asks the processor for the title after `atual` while this one is written. A title is some kilobytes whose
// fields a layout reads here and there; in a remittance of thousands of titles, waiting for each of them to
// come from memory took longer than writing the records.
template <class Iterador> void pedeProximo(Iterador atual, Iterador fim)
{
    if (++atual == fim)
        return;
    const char *titulo = reinterpret_cast<const char *>(atual->get());
    for (std::size_t i = 0; i < sizeof(TFscTitulo); i += 64)
        __builtin_prefetch(titulo + i);
}

} // namespace

void InstalaBoletoWS(TFabricaBoletoWS fabrica)
{
    std::lock_guard trava(boletoWS().trava);
    boletoWS().fabrica = std::move(fabrica);
}

void TFscWebService::SetChavePrivada(const QByteArray &pem)
{
    m_chavePrivada = pem;
    ArquivoKEY.clear();
}

void TFscWebService::SetCertificado(const QByteArray &pem)
{
    m_certificado = pem;
    ArquivoCRT.clear();
}

bool TFscWebService::Enviar()
{
    throw EFscBoleto(QStringLiteral("Método Enviar não implementado no FscBoleto!"));
}

QString CaminhoRemessa(const QString &pasta, const QString &nome)
{
    if (pasta.isEmpty())
        return nome;
    if (pasta.endsWith(u'/'))
        return pasta + nome;
    return pasta + u'/' + nome;
}

TFscBoleto::TFscBoleto()
    : m_banco(std::make_unique<TFscBanco>(this)), m_cedente(std::make_unique<TFscCedente>(this))
{
}

TFscBoleto::~TFscBoleto() = default;

platform::TDateTime TFscBoleto::Agora() const
{
    return Relogio ? Relogio() : platform::TDateTime::now();
}

TFscTitulo &TFscBoleto::CriarTituloNaLista()
{
    auto titulo = std::make_unique<TFscTitulo>(this);
    TFscTitulo &criado = *titulo;
    m_titulos.Add(std::move(titulo));
    return criado;
}

void TFscBoleto::EhObrigatorioNomeBeneficiario()
{
    m_banco->BancoClass().EhObrigatorioNomeBeneficiario();
}
void TFscBoleto::EhObrigatorioConta()
{
    m_banco->BancoClass().EhObrigatorioConta();
}
void TFscBoleto::EhObrigatorioContaDV()
{
    m_banco->BancoClass().EhObrigatorioContaDV();
}
void TFscBoleto::EhObrigatorioAgencia()
{
    m_banco->BancoClass().EhObrigatorioAgencia();
}
void TFscBoleto::EhObrigatorioAgenciaDV()
{
    m_banco->BancoClass().EhObrigatorioAgenciaDV();
}

void TFscBoleto::ChecarDadosObrigatorios()
{
    EhObrigatorioNomeBeneficiario();
    EhObrigatorioConta();
    EhObrigatorioContaDV();
    EhObrigatorioAgencia();
    EhObrigatorioAgenciaDV();
}

// The entries joined by CR LF, as Windows-1252 bytes (accents replaced first when asked); every line ends
// in CR LF, whatever break the records gave it ("\r\n", "\r" or "\n"), and an empty text after the last
// break is no line. Written in pieces: the whole file is never held, as text or as bytes.
bool TFscBoleto::GravaRemessa(int NumeroRemessa, QIODevice &destino)
{
    if (m_titulos.isEmpty())
        throw EFscBoleto(QStringLiteral("Lista de Boletos está vazia"));
    ChecarDadosObrigatorios();

    platform::Cp1252Lines linhas(destino);
    int entradas = 0;
    const auto grava = [&](const QString &entrada) {
        if (entradas++ > 0)
            linhas.append(u"\r\n");
        if (RemoveAcentosArqRemessa)
            linhas.append(shared::RemoveAcentos(entrada));
        else
            linhas.append(entrada);
    };
    if (LayoutRemessa == TFscLayoutRemessa::c240) {
        grava(m_banco->GerarRegistroHeader240(NumeroRemessa));
        for (auto it = m_titulos.begin(); it != m_titulos.end(); ++it) {
            pedeProximo(it, m_titulos.end());
            grava(m_banco->GerarRegistroTransacao240(**it));
        }
        grava(m_banco->GerarRegistroTrailler240(entradas));
    } else {
        QStringList registros;
        registros.reserve(m_titulos.Count() * 3 + 2);
        m_banco->GerarRegistroHeader400(NumeroRemessa, registros);
        for (auto it = m_titulos.begin(); it != m_titulos.end(); ++it) {
            pedeProximo(it, m_titulos.end());
            m_banco->GerarRegistroTransacao400(**it, registros);
        }
        m_banco->GerarRegistroTrailler400(registros);
        for (const QString &registro : std::as_const(registros))
            grava(registro);
    }
    linhas.finish();
    return linhas.written();
}

QString TFscBoleto::CaminhoDaRemessa()
{
    return NomeArqRemessa.isEmpty() ? m_banco->CalcularNomeArquivoRemessa()
                                    : CaminhoRemessa(DirArqRemessa, NomeArqRemessa);
}

QString TFscBoleto::GerarRemessaStream(int NumeroRemessa, QIODevice &stream)
{
    if (m_titulos.isEmpty())
        throw EFscBoleto(QStringLiteral("Lista de Boletos está vazia"));
    ChecarDadosObrigatorios();
    const QString caminho = CaminhoDaRemessa();
    if (!GravaRemessa(NumeroRemessa, stream))
        throw EFscBoleto(
            QStringLiteral("Não foi possível gravar o arquivo de remessa: %1").arg(stream.errorString()));
    return caminho;
}

QString TFscBoleto::GerarRemessa(int NumeroRemessa)
{
    if (m_titulos.isEmpty())
        throw EFscBoleto(QStringLiteral("Lista de Boletos está vazia"));
    ChecarDadosObrigatorios();
    if (DirArqRemessa.trimmed().isEmpty())
        throw EFscBoleto(
            QStringLiteral("Não foi possível criar o diretório de remessa: nenhum diretório informado."));
    if (!QDir(DirArqRemessa).exists())
        QDir().mkpath(DirArqRemessa);
    if (!QFileInfo(DirArqRemessa).isDir())
        throw EFscBoleto(QStringLiteral("Diretório inválido:\r\n") + DirArqRemessa);

    const QString caminho = CaminhoDaRemessa();
    if (caminho.isEmpty())
        return caminho;
    // (a layout that refuses a title midway leaves no file: the temporary one is dropped)
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly) || !GravaRemessa(NumeroRemessa, arquivo) || !arquivo.commit())
        throw EFscBoleto(QStringLiteral("Não foi possível gravar o arquivo de remessa %1: %2")
                             .arg(QDir::toNativeSeparators(caminho), arquivo.errorString()));
    return caminho;
}

bool TFscBoleto::Enviar()
{
    if (m_configuracoes.WebService.Operacao != TOperacao::tpConsulta && m_titulos.isEmpty())
        throw EFscBoleto(QStringLiteral("Lista de Boletos está vazia"));
    ChecarDadosObrigatorios();

    TFabricaBoletoWS fabrica;
    {
        std::lock_guard trava(boletoWS().trava);
        fabrica = boletoWS().fabrica;
    }
    std::unique_ptr<TBoletoWSEnvio> envio =
        fabrica ? fabrica(*this) : std::make_unique<EnvioBase>(m_configuracoes.WebService);
    m_consultas.Clear();
    try {
        return envio->Enviar();
    } catch (const std::exception &erro) {
        const QString mensagem = dynamic_cast<const EFscBoleto *>(&erro)
                                     ? static_cast<const EFscBoleto &>(erro).mensagem()
                                     : QString::fromUtf8(erro.what());
        // an answer whose amount cannot be money is refused for what it holds, whatever its status
        if (dynamic_cast<const platform::EValorForaDoIntervalo *>(&erro))
            throw EFscBoleto(QStringLiteral("Erro: resposta inválida do banco: ") + mensagem);
        if (!envio->TemRetornoBanco() || (envio->CodRetorno() == 0 && envio->Msg().trimmed().isEmpty()))
            throw EFscBoleto(QStringLiteral("Erro: ") + mensagem);
        throw EFscBoleto(QStringLiteral("Erro: %1\r\n%2\r\n").arg(envio->CodRetorno()).arg(envio->Msg()));
    }
}

} // namespace tavil::backoffice::boleto
