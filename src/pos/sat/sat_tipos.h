#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>

#include <QDateTime>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include "fiscal/enums/identification_codes.h"
#include "fiscal/enums/tax_codes.h"
#include "fiscal/webservices/configuracoes.h"
#include "platform/core/datetime.h"
#include "pos/sat/cfe_codes.h"

// The values the SAT component, its drivers and the point of sale share: the parsed answer of a SAT
// function, the device's operating status, the issuer and document settings, the file and folder
// settings with their storage-folder rule, and the component's error.
namespace tavil::pos::sat {

// The text with every match's capture `grupo` replaced by as many asterisks (secrets kept out of logs).
QString MascaraCaptura(const QString &texto, const QRegularExpression &padrao, int grupo);

class EFscSATErro : public std::runtime_error
{
public:
    explicit EFscSATErro(const QString &mensagem)
        : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem)
    {
    }
    const QString &Mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

enum class TFscSATModelo : std::uint8_t {
    satNenhum,
    satDinamico_cdecl,
    satDinamico_stdcall,
    mfe_Integrador_XML
};

// The parsed answer of a SAT function: fields split at every "|" (empty ones kept).
class TFscSATResposta
{
public:
    const QString &RetornoStr() const { return m_retorno; }
    void setRetornoStr(const QString &texto);
    QStringList RetornoLst;
    int numeroSessao = 0;
    int codigoDeRetorno = 0;
    int codigoDeErro = 0;
    QString mensagemRetorno;
    int codigoSEFAZ = 0;
    QString mensagemSEFAZ;
    void Clear();

private:
    QString m_retorno;
};

enum class TFscSATStatusLan : std::uint8_t { lanCONECTADO, lanNAO_CONECTADO };
enum class TFscSATNivelBateria : std::uint8_t { batALTO, batMEDIO, batBAIXO };
enum class TFscSATEstadoOperacao : std::uint8_t {
    opDESBLOQUEADO,
    opBLOQUEIO_SEFAZ,
    opBLOQUEIO_CONTRIBUINTE,
    opBLOQUEIO_AUTONOMO,
    opBLOQUEIO_DESATIVACAO
};

class TFscSATStatus
{
public:
    TFscSATStatus() { Clear(); }
    QString NSERIE, LAN_MAC;
    TFscSATStatusLan STATUS_LAN = TFscSATStatusLan::lanCONECTADO;
    TFscSATNivelBateria NIVEL_BATERIA = TFscSATNivelBateria::batALTO;
    QString MT_TOTAL, MT_USADA;
    platform::TDateTime DH_ATUAL;
    QString VER_SB, VER_LAYOUT, ULTIMO_CFe, LISTA_INICIAL, LISTA_FINAL;
    platform::TDateTime DH_CFe, DH_ULTIMA, CERT_EMISSAO, CERT_VENCIMENTO;
    TFscSATEstadoOperacao ESTADO_OPERACAO = TFscSATEstadoOperacao::opDESBLOQUEADO;
    void Clear() { *this = TFscSATStatus(0); }

    static QString StatusLanToStr(TFscSATStatusLan valor);
    static TFscSATStatusLan StrToStatusLan(bool &ok, const QString &s);
    static QString NivelBateriaToStr(TFscSATNivelBateria valor);
    static TFscSATNivelBateria StrToNivelBateria(bool &ok, const QString &s);
    static QString EstadoOperacaoToStr(TFscSATEstadoOperacao valor);
    static TFscSATEstadoOperacao StrToEstadoOperacao(bool &ok, const QString &s);

private:
    explicit TFscSATStatus(int) {}
};

class TFscSATConfig
{
public:
    TFscSATConfig() { Clear(); }
    QString emit_CNPJ, emit_IE, emit_IM;
    fscCFe::TfscRegTrib emit_cRegTrib = fscCFe::TfscRegTrib::RTSimplesNacional;
    fiscal::TfscRegTribISSQN emit_cRegTribISSQN = fiscal::TfscRegTribISSQN::RTISSMicroempresaMunicipal;
    fscCFe::TfscindRatISSQN emit_indRatISSQN = fscCFe::TfscindRatISSQN::irSim;
    QString ide_CNPJ;
    int ide_numeroCaixa = 0;
    fiscal::TfscTipoAmbiente ide_tpAmb = fiscal::TfscTipoAmbiente::taHomologacao;
    double infCFe_versaoDadosEnt = 0.07;
    std::uint16_t PaginaDeCodigo = 0;
    bool EhUTF8() const { return PaginaDeCodigo == 65001; }
    void setEhUTF8(bool valor);
    QString ArqSchema;
    // Only libxml2 validates here; the value is kept as the settings give it.
    fiscal::TSSLXmlSignLib XmlSignLib = fiscal::TSSLXmlSignLib::xsNone;
    void Clear();
};

// The owner's part of the storage-folder rule: the issuer's CNPJ, the model's folder name and the
// optional handler that may replace the folder.
struct TFscSATDonoArquivos
{
    std::function<QString()> CNPJEmitente;
    std::function<QString()> NomeModelo;
    std::function<void(QString &pasta, const QString &cnpj, platform::TDateTime data)> OnCalcPath;
    std::function<QDateTime()> Agora; // the date of a document without one (empty: the machine's clock)
};

class TFscSATConfigArquivos
{
public:
    TFscSATConfigArquivos() { Clear(); }
    bool SalvarCFe = false;
    bool SalvarCFeCanc = false;
    bool SalvarEnvio = false;
    bool SepararPorCNPJ = false;
    bool SepararPorModelo = false;
    bool SepararPorAno = false;
    bool SepararPorMes() const { return m_porMes; }
    void setSepararPorMes(bool valor);
    bool SepararPorDia() const { return m_porDia; }
    void setSepararPorDia(bool valor);
    // An empty folder reads (and then keeps) the program folder + the default name, with a separator.
    QString PastaCFeVenda();
    void setPastaCFeVenda(const QString &pasta) { m_pastaVenda = semSeparadorFinal(pasta); }
    QString PastaCFeCancelamento();
    void setPastaCFeCancelamento(const QString &pasta) { m_pastaCanc = semSeparadorFinal(pasta); }
    QString PastaEnvio();
    void setPastaEnvio(const QString &pasta) { m_pastaEnvio = semSeparadorFinal(pasta); }
    QString PrefixoArqCFe = QStringLiteral("AD");
    QString PrefixoArqCFeCanc = QStringLiteral("ADC");
    TFscSATDonoArquivos Dono;

    void Clear();
    // The storage folder for a document, always with a trailing separator (not created here).
    QString CalcPath(const QString &APath, const QString &CNPJ, platform::TDateTime Data);

private:
    static QString semSeparadorFinal(const QString &pasta);
    static QString padrao(QString &pasta, const char *nome);
    bool m_porMes = false;
    bool m_porDia = false;
    QString m_pastaVenda, m_pastaCanc, m_pastaEnvio;
};

} // namespace tavil::pos::sat
