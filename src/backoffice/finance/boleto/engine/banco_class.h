#pragma once

#include <span>

#include <QString>
#include <QStringList>

#include "backoffice/finance/boleto/engine/boleto_enums.h"
#include "backoffice/finance/boleto/engine/calc_digito.h"
#include "platform/core/datetime.h"

// The base of every bank layout: one bank's settings and the answer to every question the engine asks
// about that bank. The virtual operations stand in the order of their slots; a layout sets its settings
// in its constructor and overrides what its bank does differently. Slots that serve only return files,
// the printed boleto or options no layout asks for keep plain defaults.
namespace tavil::backoffice::boleto {

class TFscBanco;
class TFscBoleto;
class TFscCedente;
class TFscTitulo;

// A movement's code in a remittance, one column per CNAB variant.
struct TCodigoRemessa
{
    TFscTipoOcorrencia Tipo;
    const char *Cnab400;
    const char *Cnab240;
};

// A document kind's code, one column per CNAB variant.
struct TCodigoEspecieDoc
{
    const char *Especie;
    const char *Cnab400;
    const char *Cnab240;
};

struct TNossoNumeroEDigito
{
    QString NossoNumero;
    QString Digito;
};

class TFscBancoClass
{
public:
    explicit TFscBancoClass(TFscBanco *AOwner);
    virtual ~TFscBancoClass();
    TFscBancoClass(const TFscBancoClass &) = delete;
    TFscBancoClass &operator=(const TFscBancoClass &) = delete;

    virtual QString GetLocalPagamento() const;
    virtual QString CalcularFatorVencimento(platform::TDateTime vencimento) const;
    virtual QString CalcularDigitoCodigoBarras(const QString &codigoBarrasSemDigito) const;
    // ValorMoraJuros times 10 to fpCasasDecimaisMoraJuros, halves to even, zero-filled to `tamanho`; a value
    // that does not fit (or is negative) is refused, since cutting it would send the bank another amount.
    virtual QString DefineValorMoraJuros(int tamanho, const TFscTitulo &titulo) const;
    // The number DefineValorMoraJuros writes with zeros in front (the same refusal when it does not fit).
    qint64 MoraJurosNoCampo(int tamanho, const TFscTitulo &titulo) const;
    virtual QString MontarCampoCalculoDigito(const TFscTitulo &titulo) const;
    virtual QString FormatarDigitoVerificador() const;
    virtual QString DefineCampoLivreCodigoBarras(const TFscTitulo &titulo) const;
    virtual TNossoNumeroEDigito DefineNossoNumeroEDigito(const TFscTitulo &titulo);
    virtual QString MontaInstrucoesCNAB400(const TFscTitulo &titulo, int nRegistro);
    virtual QString DefineEspecieDoc(const TFscTitulo &titulo) const;
    virtual QString DefineTipoSacado(const TFscTitulo &titulo) const;
    virtual QString DefineTipoSacadoAvalista(const TFscTitulo &titulo) const;
    virtual QString DefineCarteiraEnvio(const TFscTitulo &titulo) const;
    virtual QString DefineCodigoInstrucoes(const TFscTitulo &titulo) const;
    virtual QString DefineCaracTitulo(const TFscTitulo &titulo) const;
    virtual QString DefineCodigoProtesto(const TFscTitulo &titulo) const;
    virtual QString DefineTipoDiasProtesto(const TFscTitulo &titulo) const;
    virtual QString DefineAceite(const TFscTitulo &titulo) const;
    virtual QString DefineCodigoMoraJuros(const TFscTitulo &titulo) const;
    virtual QString DefineDataMoraJuros(const TFscTitulo &titulo, const QString &formato) const;
    virtual QString DefineCodigoDesconto(const TFscTitulo &titulo) const;
    virtual QString DefineDataDesconto(const TFscTitulo &titulo, const QString &formato) const;
    virtual QString DefineCodigoMulta(const TFscTitulo &titulo) const;
    virtual QString DefineDataMulta(const TFscTitulo &titulo, const QString &formato) const;
    virtual QString DefineNossoNumeroRetorno(const QString &linha) const;
    virtual int DefineTamanhoContaRemessa() const;
    virtual int DefineTamanhoAgenciaRemessa() const;
    virtual int DefineTamanhoNossoNumeroRetorno() const;
    virtual QString DefineDataOcorrenciaRetorno240(const QString &linha) const;
    virtual QString DefineSeuNumeroRetorno240(const QString &linha) const;
    virtual QString DefinerCnpjCPFRetorno240(const QString &linha) const;
    virtual QString DefineNumeroDocumentoRetorno240(const QString &linha) const;
    virtual void DefineRejeicaoComplementoRetorno(const QString &linha, TFscTitulo &titulo);
    virtual void DefineCanalLiquidacaoRetorno240(const QString &linha, TFscTitulo &titulo);
    virtual QString DefineTipoInscricao() const;
    virtual QString DefineResponsavelEmissao() const;
    virtual QString DefineCampoConvenio(int tamanho) const;
    virtual QString DefineCampoDigitoAgencia() const;
    virtual QString DefineCampoDigitoConta() const;
    virtual QString DefineCampoDigitoAgenciaConta() const;
    virtual QString DefineCodigoCedenteHeader240() const;
    virtual QString DefineTipoDocumento() const;
    virtual QString DefineAceiteSimNao(const TFscTitulo &titulo) const;
    virtual void EhObrigatorioAgencia();
    virtual void EhObrigatorioAgenciaDV();
    virtual void EhObrigatorioConta();
    virtual void EhObrigatorioContaDV();
    virtual void EhObrigatorioNomeBeneficiario();
    virtual QString CalcularDigitoVerificador(const TFscTitulo &titulo);
    virtual int CalcularTamMaximoNossoNumero(const QString &carteira, const QString &nossoNumero,
                                             const QString &convenio) const;
    virtual QString TipoDescontoToString(TFscTipoDesconto tipo) const;
    virtual QString TipoOcorrenciaToDescricao(TFscTipoOcorrencia tipo) const;
    virtual TFscTipoOcorrencia CodOcorrenciaToTipo(int codigo) const;
    virtual QString TipoOcorrenciaToCod(TFscTipoOcorrencia tipo) const;
    virtual QString CodMotivoRejeicaoToDescricao(TFscTipoOcorrencia tipo, int codigo) const;
    virtual QString CodMotivoRejeicaoToDescricao(TFscTipoOcorrencia tipo, const QString &codigo) const;
    virtual QString
    CompOcorrenciaOutrosDadosToDescricao(TFscComplementoOcorrenciaOutrosDados complemento) const;
    virtual QString CompOcorrenciaOutrosDadosToCodigo(TFscComplementoOcorrenciaOutrosDados complemento) const;
    virtual TFscTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo) const;
    virtual QString TipoOcorrenciaToCodRemessa(TFscTipoOcorrencia tipo) const;
    virtual QString MontarCodigoBarras(const TFscTitulo &titulo) const;
    virtual QString MontarCampoNossoNumero(const TFscTitulo &titulo) const;
    virtual QString MontarLinhaDigitavel(const QString &codigoBarras, const TFscTitulo &titulo) const;
    virtual QString MontarCampoCodigoCedente(const TFscTitulo &titulo) const;
    virtual QString MontarCampoCarteira(const TFscTitulo &titulo) const;
    virtual void GerarRegistroHeader400(int NumeroRemessa, QStringList &ARemessa);
    virtual QString GerarRegistroHeader240(int NumeroRemessa);
    virtual void GerarRegistroTransacao400(TFscTitulo &titulo, QStringList &aRemessa);
    virtual QString GerarRegistroTransacao240(TFscTitulo &titulo);
    virtual void GerarRegistroTrailler400(QStringList &ARemessa);
    // `entradas`: the entries written before the trailer (the headers' and one per title), the remittance
    // being written as it is made.
    virtual QString GerarRegistroTrailler240(int entradas);
    virtual void LerRetorno400(const QStringList &ARetorno);
    virtual void LerRetorno240(const QStringList &ARetorno);
    virtual void LerRetorno400Transacao4(TFscTitulo &titulo, const QString &ALinha);
    virtual double CalcularPadraoJuros(const TFscTitulo &titulo) const;
    virtual double CalcularPadraoMulta(const TFscTitulo &titulo) const;
    virtual QString CalcularNomeArquivoRemessa();
    virtual bool ValidarDadosRetorno(const QString &AAgencia, const QString &AContaCedente,
                                     const QString &ACNPJCPF, bool AValidaCodCedente) const;

    // The dispatcher, the boleto component and its assignor.
    TFscBanco *Owner() const { return fpAOwner; }
    TFscBoleto &Boleto() const;
    TFscCedente &Cedente() const;
    // "Now" by the component's clock.
    platform::TDateTime Agora() const;
    bool Cnab240() const;

    // The code of a movement and of a document kind in the layout's tables, for the remittance's variant.
    QString CodigoRemessaDaTabela(TFscTipoOcorrencia tipo, bool *achado = nullptr) const;
    QString CodigoEspecieDaTabela(const QString &especie, bool *achado = nullptr) const;

    // Settings (fixed by the constructor; the dispatcher writes a few of them).
    int fpDigito = 0;
    QString fpNome = QStringLiteral("Não definido");
    int fpNumero = 0;
    TFscCalcDigito fpModulo;
    int fpTamanhoAgencia = 4;
    int fpTamanhoCarteira = 0;
    int fpTamanhoConta = 10;
    int fpTamanhoMaximoNossoNum = 10;
    int fpTamanhoNumeroDocumento = 15;
    QStringList fpOrientacoesBanco;
    QString fpCodigosMoraAceitos = QStringLiteral("12");
    QString fpCodigosGeracaoAceitos = QStringLiteral("0123456789");
    int fpNumeroCorrespondente = 0;
    int fpLayoutVersaoArquivo = 0;
    int fpLayoutVersaoLote = 0;
    int fpCasasDecimaisMoraJuros = 2;
    // The nosso-número digit row: text, weights (the former first, last and current multipliers) and
    // the digits of the remainders 0 and 1.
    TRegraDigitoNossoNumero fpRegraDigito;
    QString fpCodParametroMovimento;
    QString fpDensidadeGravacao;
    // Counters of the CNAB 240 batch, filled by a detail writer, set back to 0 by the trailer.
    int fpQtdRegsLote = 0;
    int fpQtdRegsCobranca = 0;
    double fpVlrRegsCobranca = 0;
    int FDigitosSequencialArquivoRemessa = 2;
    // Code tables of the layout (empty in the base: every movement is "01").
    std::span<const TCodigoRemessa> fpCodigosRemessa;
    std::span<const TCodigoEspecieDoc> fpEspeciesDoc;

protected:
    TFscBanco *fpAOwner;
};

// The payment-place text, the CNAB records' date-or-zeros rule and other small rules the layouts share.
QString DataOuZerosGuardada(double guarda, platform::TDateTime data, const QString &formato);

} // namespace tavil::backoffice::boleto
