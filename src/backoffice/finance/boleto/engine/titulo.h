#pragma once

#include <QString>
#include <QStringList>

#include "backoffice/finance/boleto/engine/boleto_enums.h"
#include "backoffice/finance/boleto/engine/lista_objetos.h"
#include "backoffice/finance/boleto/engine/partes.h"
#include "backoffice/finance/boleto/engine/retorno_ws.h"
#include "platform/core/currency.h"
#include "platform/core/datetime.h"

// One boleto: an amount one payer owes the assignor, with its due date, its numbers at the bank and its
// instructions. Titles are made only by TFscBoleto::CriarTituloNaLista, which owns them. Plain fields are
// members; the assignments that carry a rule go through setters (a failing one keeps the old value).
namespace tavil::backoffice::boleto {

class TFscBoleto;
class TFscTitulo;

// The movement a remittance asks of the bank for its title.
struct TFscOcorrencia
{
    explicit TFscOcorrencia(TFscTitulo *dono) : fpAOwner(dono) {}
    TFscTipoOcorrencia Tipo = TFscTipoOcorrencia::toRemessaRegistrar;
    TFscTitulo *fpAOwner;
    TFscComplementoOcorrenciaOutrosDados ComplementoOutrosDados =
        TFscComplementoOcorrenciaOutrosDados::TCompDesconto;
};

struct TFscTituloLiquidacao
{
    int Banco = 0;
    QString Agencia;
    QString Origem;
    QString FormaPagto;
};

struct TFscBoletoPIXQRCode
{
    QString emv;
    QString url;
    QString txId;
};

struct TFscDadosNFe
{
    QString ChaveNFe;
    platform::TDateTime EmissaoNFe;
    QString NumNFe;
    platform::Currency ValorNFe;
};

class TFscTitulo
{
public:
    explicit TFscTitulo(TFscBoleto *dono);
    TFscTitulo(const TFscTitulo &) = delete;
    TFscTitulo &operator=(const TFscTitulo &) = delete;

    QString Instrucao1, Instrucao2, Instrucao3;
    QString LocalPagamento;
    TFscOcorrencia OcorrenciaOriginal{this};
    TFscTipoDesconto TipoDesconto = TFscTipoDesconto::tdNaoConcederDesconto;
    TFscTipoDesconto TipoDesconto2 = TFscTipoDesconto::tdNaoConcederDesconto;
    TFscTipoDesconto TipoDesconto3 = TFscTipoDesconto::tdNaoConcederDesconto;
    int Parcela = 0;
    double PercentualMulta = 0;
    bool MultaValorFixo = false;
    QString SeuNumero;
    TFscTipoImpressao TipoImpressao = TFscTipoImpressao::tipNormal;
    int TotalParcelas = 0;
    platform::Currency ValorDescontoAntDia;
    platform::TDateTime DataDocumento;
    QString NumeroDocumento;
    QString EspecieDoc = QStringLiteral("DM");
    TFscAceiteTitulo Aceite = TFscAceiteTitulo::atNao;
    platform::TDateTime DataProcessamento;
    QString NossoNumeroCorrespondente;
    QString UsoBanco;
    QString EspecieMod;
    QStringList Mensagem;
    QStringList Informativo;
    QStringList fInstrucoes;
    TFscSacado Sacado;
    TFscTituloLiquidacao Liquidacao;
    QStringList Detalhamento;
    bool Verso = false;
    QString ArquivoLogoEmp;
    QString Competencia;
    QStringList MotivoRejeicaoComando, DescricaoMotivoRejeicaoComando;
    platform::TDateTime DataOcorrencia, DataCredito, DataAbatimento, DataDesconto, DataDesconto2,
        DataDesconto3, DataMoraJuros, DataMulta;
    platform::TDateTime DataBaixa;
    QString HoraBaixa;
    platform::TDateTime DataLimitePagto;
    platform::Currency ValorDespesaCobranca, ValorAbatimento, ValorDesconto, ValorDesconto2, ValorDesconto3;
    double ValorMoraJuros = 0; // an amount or a rate, as CodigoMoraJuros says
    platform::Currency ValorIOF, ValorOutrasDespesas, ValorOutrosCreditos, ValorRecebido;
    QString Referencia, Versao;
    QString TextoLivre;
    QString CodigoLiquidacao, CodigoLiquidacaoDescricao;
    TFscCarteiraEnvio CarteiraEnvio = TFscCarteiraEnvio::tceBanco;
    TFscCodigoNegativacao CodigoNegativacao = TFscCodigoNegativacao::cnNenhum;
    TFscCodigoDesconto CodigoDesconto = TFscCodigoDesconto::cdSemDesconto;
    TFscCodigoJuros CodigoMoraJuros = TFscCodigoJuros::cjValorDia;
    TFscCodigoMulta CodigoMulta = TFscCodigoMulta::cmValorFixo;
    QString CodigoGeracao = QStringLiteral("2");
    platform::Currency ValorPago;
    TFscCaracTitulo CaracTitulo = TFscCaracTitulo::tcSimples;
    TTipo_Pagamento TipoPagamento = TTipo_Pagamento::tpAceita_Qualquer_Valor;
    int QtdePagamentoParcial = 0;
    int QtdeParcelas = 0;
    platform::Currency ValorMinPagamento, ValorMaxPagamento, PercentualMinPagamento, PercentualMaxPagamento;
    QString OrgaoNegativador;

    TFscBoleto *FscBoleto() const { return m_boleto; }
    const QString &LinhaDigitada() const { return fpLinhaDigitada; }
    TListaObjetos<TFscDadosNFe> &ListaDadosNFe() { return m_dadosNFe; }
    TFscBoletoRetornoWS &RetornoWeb() { return m_retornoWeb; }
    const TFscBoletoRetornoWS &RetornoWeb() const { return m_retornoWeb; }

    // Digits only, at most the bank's maximum for the wallet ("Tamanho Máximo do Nosso Número é: n"
    // otherwise), stored zero-filled to that maximum.
    const QString &NossoNumero() const { return m_nossoNumero; }
    void SetNossoNumero(const QString &valor);
    // A value reading as an integer above 0 is written with the bank's TamanhoCarteira.
    const QString &Carteira() const { return m_carteira; }
    void SetCarteira(const QString &valor);
    // Must be one of the bank's CodigosMoraAceitos.
    const QString &CodigoMora() const { return m_codigoMora; }
    void SetCodigoMora(const QString &valor);
    // Rounded to cents, a 5 followed by zeros to the even neighbour.
    platform::Currency ValorDocumento() const { return m_valorDocumento; }
    void SetValorDocumento(platform::Currency valor);

    // Due date and the protest and negativation pairs, kept in agreement.
    platform::TDateTime Vencimento() const { return m_vencimento; }
    void SetVencimento(platform::TDateTime valor);
    platform::TDateTime DataProtesto() const { return m_protesto.data; }
    void SetDataProtesto(platform::TDateTime valor);
    int DiasDeProtesto() const { return m_protesto.dias; }
    void SetDiasDeProtesto(int valor);
    TFscTipoDiasIntrucao TipoDiasProtesto() const { return m_protesto.tipo; }
    void SetTipoDiasProtesto(TFscTipoDiasIntrucao valor);
    platform::TDateTime DataNegativacao() const { return m_negativacao.data; }
    void SetDataNegativacao(platform::TDateTime valor);
    int DiasDeNegativacao() const { return m_negativacao.dias; }
    void SetDiasDeNegativacao(int valor);
    TFscTipoDiasIntrucao TipoDiasNegativacao() const { return m_negativacao.tipo; }
    void SetTipoDiasNegativacao(TFscTipoDiasIntrucao valor);
    void AtualizarDadosProtesto();
    void AtualizarDadosNegativacao();

    // The PIX data, filled from the bank's answer (RetornoWeb) while its payload is empty.
    TFscBoletoPIXQRCode &QrCode();

private:
    struct Instrucao
    {
        platform::TDateTime data;
        int dias = 0;
        TFscTipoDiasIntrucao tipo = TFscTipoDiasIntrucao::diCorridos;
    };
    void atualiza(Instrucao &instrucao);
    void setData(Instrucao &instrucao, platform::TDateTime valor);
    void setDias(Instrucao &instrucao, int valor);
    void setTipo(Instrucao &instrucao, TFscTipoDiasIntrucao valor);

    TFscBoleto *m_boleto;
    QString fpLinhaDigitada;
    QString m_nossoNumero;
    QString m_carteira;
    QString m_codigoMora;
    platform::Currency m_valorDocumento;
    platform::TDateTime m_vencimento;
    Instrucao m_protesto;
    Instrucao m_negativacao;
    TListaObjetos<TFscDadosNFe> m_dadosNFe;
    TFscBoletoPIXQRCode m_qrCode;
    TFscBoletoRetornoWS m_retornoWeb;
};

// Working days are Monday to Friday (no holiday table).
bool EhDiaUtilBoleto(platform::TDateTime data);
// The working day reached by stepping `dias` working days forward from `data` (the date itself not counted).
platform::TDateTime SomaDiasUteis(platform::TDateTime data, int dias);
// The working days from the day after `de` to `ate` (0 when `ate` is not after `de`).
int DiasUteisEntre(platform::TDateTime de, platform::TDateTime ate);

} // namespace tavil::backoffice::boleto
