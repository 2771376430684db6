#pragma once

#include <QString>

#include "fiscal/webservices/integrador.h"

namespace tavil::fiscal {

// The card-payment validator's (VFP-e) requests and answers, exchanged through the fiscal integrator.

// Default access key of the validator (a setting of the point of sale; this is its default).
inline const QString kChaveAcessoValidadorPadrao = QStringLiteral("9E41B07A-D56C-4F28-B7E3-0A6D92C4F158");

// Writes one request: Integrador / Identificador / Componente "VFP-e" / Metodo / Construtor /
// Parametros. Names and values must have 1 to 99 characters: longer or empty ones are written as they
// are and noted, and the writing reports false.
class TGeradorVFPe
{
public:
    void Inicia(int identificador, const QString &metodo, const QString &chaveAcessoValidador);
    void Parametro(const QString &nome, const QString &valor);
    QString Finaliza();
    bool SemAlertas() const { return m_alertas.isEmpty(); }
    const QStringList &Alertas() const { return m_alertas; }

private:
    void confere(const QString &campo, const QString &valor);
    QString m_xml;
    QStringList m_alertas;
};

struct TEnviarPagamento
{
    int Identificador = 0;
    QString ChaveAcessoValidador, ChaveRequisicao, Estabelecimento, SerialPOS, CNPJ;
    double IcmsBase = 0;
    double ValorTotalVenda = 0;
    bool HabilitarMultiplosPagamentos = false;
    bool HabilitarControleAntiFraude = false;
    QString CodigoMoeda;
    bool EmitirCupomNFCE = false;
    QString OrigemPagamento;
    void Clear();
    bool GerarXml(QString &xml) const;
    QString AsXMLString() const;
    // Fills the request from a flat XML (elements named as the fields).
    void SetAsXMLString(const QString &xml);
};

struct TStatusPagamento
{
    int Identificador = 0;
    QString ChaveAcessoValidador, CodigoAutorizacao, Bin, DonoCartao, DataExpiracao, InstituicaoFinanceira;
    int Parcelas = 0;
    QString CodigoPagamento;
    double ValorPagamento = 0;
    int IDFila = 0;
    QString Tipo;
    int UltimosQuatroDigitos = 0;
    void Clear() { *this = TStatusPagamento(); }
    bool GerarXml(QString &xml) const;
    QString AsXMLString() const;
};

struct TVerificarStatusValidador
{
    int Identificador = 0;
    QString ChaveAcessoValidador;
    int IDFila = 0;
    QString CNPJ;
    void Clear() { *this = TVerificarStatusValidador(); }
    bool GerarXml(QString &xml) const;
    QString AsXMLString() const;
};

struct TRespostaFiscal
{
    int Identificador = 0;
    QString ChaveAcessoValidador;
    int IDFila = 0;
    QString ChaveAcesso, Nsu, NumerodeAprovacao, Bandeira, Adquirente, CNPJ, ImpressaoFiscal, NumeroDocumento;
    void Clear() { *this = TRespostaFiscal(); }
    bool GerarXml(QString &xml) const;
    QString AsXMLString() const;
};

struct TRespostaPagamento
{
    TIntegradorResposta IntegradorResposta;
    int IDPagamento = 0;
    QString Mensagem, StatusPagamento, XML, Retorno;
    void SetAsXMLString(const QString &xml);
};

struct TRespostaStatusPagamento
{
    TIntegradorResposta IntegradorResposta;
    QString Retorno, XML;
    void SetAsXMLString(const QString &xml);
};

struct TRespostaVerificarStatusValidador
{
    TIntegradorResposta IntegradorResposta;
    QString CodigoAutorizacao, Bin, DonoCartao, DataExpiracao, InstituicaoFinanceira;
    int Parcelas = 0;
    int UltimosQuatroDigitos = 0;
    QString CodigoPagamento;
    double ValorPagamento = 0;
    int IDFila = 0;
    QString Tipo, XML, Retorno;
    void SetAsXMLString(const QString &xml);
};

struct TRetornoRespostaFiscal
{
    TIntegradorResposta IntegradorResposta;
    QString IdRespostaFiscal, XML;
    void SetAsXMLString(const QString &xml);
};

// The card holder's name and the card's expiry blanked out of a text that goes to a log (the BIN and
// the last four digits stay).
QString MascaraDadosCartao(const QString &texto);

// The four exchanges with the validator through an integrator.
TRespostaPagamento EnviarPagamento(TFscIntegrador &integrador, TEnviarPagamento pagamento);
TRespostaStatusPagamento EnviarStatusPagamento(TFscIntegrador &integrador, TStatusPagamento status);
TRespostaVerificarStatusValidador VerificarStatusValidador(TFscIntegrador &integrador,
                                                           TVerificarStatusValidador pedido);
TRetornoRespostaFiscal RespostaFiscal(TFscIntegrador &integrador, TRespostaFiscal resposta);

} // namespace tavil::fiscal
