#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QDate>
#include <QString>

#include "backoffice/finance/boleto/composition/boleto_fr.h"
#include "backoffice/finance/boleto/engine/boleto.h"
#include "backoffice/finance/boleto/engine/ws/boleto_ws.h"
#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

// The back office's registration of receivables' boletos at the banks that answer by API (748 Sicredi, 756
// Sicoob): it fills the boleto engine with the store, its wallet and one title per boleto, has the engine
// send, and turns the engine's per-title answers into plain results its callers store. Not the engine's
// dispatcher of the same name (tavil::backoffice::boleto::TBoletoWS), which it drives. Widget-free; messages
// go through the message hook.
namespace tavil::backoffice {

// The records of a registration, in a namespace of their own (other back-office units have a TBanco).
namespace classe_boleto_ws {

struct TCedente
{
    QString Nome, Endereco, Bairro, Cidade, UF, CEP, FantasiaCedente, CodigoTransmissao;
    QString Agencia, AgenciaDigito, Conta, ContaDigito, Carteira, Modalidade, CodigoCedente, Convenio,
        EspecieDoc;
};

struct TBanco
{
    int Codigo = 0;
    QString ClientID, ClientSecret, KeyUser; // the secrets in memory only
    bool IndicadorPix = false;
    TCedente Cedente;
};

struct TSacadoAvalista
{
    QString Nome, CNPJCPF;
};

struct TSacado
{
    QString NomeSacado, CNPJCPF, Logradouro, Numero, Bairro, Cidade, UF, CEP;
    TSacadoAvalista SacadoAvalista;
};

// One title as it goes to the engine.
struct TBoleto
{
    QString ID; // the receivable
    QDate Vencimento, DataDocumento, DataProcessamento;
    QString NumeroDocumento, EspecieDoc, Aceite, Carteira, NossoNumero;
    platform::Currency ValorDocumento;
    QString LocalPagamento;
    boleto::TFscCodigoJuros CodigoMoraJuros = boleto::TFscCodigoJuros::cjValorDia;
    QString CodigoMora;
    double ValorMoraJuros = 0;
    QDate DataMoraJuros;
    double PercentualMulta = 0;
    int DiasDeNegativacao = 0, DiasDeProtesto = 0;
    bool TipoDiasProtestoDefinido = false;
    boleto::TFscTipoDiasIntrucao TipoDiasProtesto = boleto::TFscTipoDiasIntrucao::diCorridos;
    QDate DataProtesto;
    platform::Currency ValorDesconto;
    QDate DataDesconto;
    platform::Currency ValorAbatimento;
    QDate DataAbatimento;
    boleto::TFscTipoOcorrencia TipoOcorrencia = boleto::TFscTipoOcorrencia::toRemessaRegistrar;
    QString Instrucao1, Instrucao2;
    int QtdePagamentoParcial = 0;
    platform::Currency ValorMinPagamento, ValorMaxPagamento, PercentualMinPagamento, PercentualMaxPagamento;
    TSacado Sacado;
};

struct TRejeicaoWS
{
    QString Campo, Codigo, Versao, Mensagem, Ocorrencia, Valor;
};

// What the bank answered for one title.
struct TRetornoWS
{
    QString Codigo, MsgRetorno, OrigemRetorno, HttpResult, JSON;
    QString IDBoleto, NossoNumero, LinhaDigitavel, CodigoBarras, NumeroDocumento, urlPIX;
    platform::Currency ValorPago;
    QString Situacao;
    TRejeicaoWS Rejeicao;
    QString SeuNumero; // the title's receivable, so a rejected answer can be named
};

class TListaRetornoWS
{
public:
    void Add(std::unique_ptr<TRetornoWS> item) { m_itens.push_back(std::move(item)); }
    TRetornoWS *GetObject(int indice) const { return m_itens.at(std::size_t(indice)).get(); }
    void SetObject(int indice, std::unique_ptr<TRetornoWS> item)
    {
        m_itens.at(std::size_t(indice)) = std::move(item);
    }
    int Count() const { return int(m_itens.size()); }
    void Clear() { m_itens.clear(); }

private:
    std::vector<std::unique_ptr<TRetornoWS>> m_itens;
};

} // namespace classe_boleto_ws

// The emitter row (V_EMITENTE) the assignor is read from.
struct TLinhaEmitenteWS
{
    QString Nome, End_Tipo, End_Lograd, End_Numero, End_Bairro, Cidade, UF, End_Cep, Nome_Fanta;
};

// The wallet row (the wallet with its link, catalogue wallet, account and bank); the secrets unprotected.
struct TLinhaCarteiraWS
{
    int ID_CTA_CART = 0;
    QString COD_BANCO, CLIENT_ID, CLIENT_SECRET, DEVELOPER_KEY, BOLETO_HIBRIDO, AGENCIA, POSTO_BENEFICIARIO,
        CONTA, CARTEIRA, COD_CEDENTE, CONVENIO, JUROS_TIPO, COD_PROTESTO;
    double JUROS = 0, MULTA = 0;
    int NEGATIVAR_DIAS = 0, PROTESTO_DIAS = 0;
    int TIPO_GERACAO = 0;
};

TLinhaEmitenteWS LeEmitenteWS(platform::db::Connection &conexao);
// The wallet's row; an empty COD_BANCO when the wallet does not exist.
TLinhaCarteiraWS LeCarteiraWS(platform::db::Connection &conexao, int idCtaCart);

class TBoletoWS
{
public:
    TBoletoWS();
    ~TBoletoWS();
    TBoletoWS(const TBoletoWS &) = delete;
    TBoletoWS &operator=(const TBoletoWS &) = delete;

    // Where the wallet setup keeps the bank's certificate and key and where the exchange log goes (default:
    // the program folder); the banks' hosts (default: tavil.ini [BOLETO_WS]); today's date (default: the
    // machine's).
    QString pastaArquivos;
    boleto::TEnderecosBoletoWS enderecos;
    std::function<QDate()> hoje;

    void CriarBanco(const TLinhaEmitenteWS &emitente, const TLinhaCarteiraWS &carteira);
    // Checks the boleto (ValidaBoletos) and adds it as a title; false (nothing added) after the message.
    bool CriarBoleto(const TLinhaCarteiraWS &carteira, const boleto::TBoletoFR &boleto);
    void CriarBoletoRet(const QString &nossoNumero, const QDate &dataDocumento);
    int QtdeBoletos() const;
    // Registers every title. Every answer goes to ListaRetornoWS, accepted or not; true when each carried a
    // digitable line. The rejections are not shown here: the storing step names them all at once.
    bool Enviar();
    // Queries every title; the engine's result.
    bool BaixarRetorno();
    bool ValidaBoletos(const TLinhaCarteiraWS &carteira, const boleto::TBoletoFR &boleto) const;

    const classe_boleto_ws::TListaRetornoWS &ListaRetornoWS() const { return m_retornos; }
    const classe_boleto_ws::TBanco &Banco() const { return m_banco; }
    boleto::TFscBoleto &Componente() { return *m_boleto; }

    // The rejected titles' lines of the last send: "<document>: <version> - <message>".
    QStringList Rejeicoes() const;

    // Stores one registered boleto's line, bar code and PIX text (INV_TRANSMIT 'S', DT_TRANSMIT the server's
    // date) on the receivable's boleto row, or on the group's when `agrupado`; inside the caller's
    // transaction when given.
    static void GravarDados(platform::db::Connection &conexao, int id, bool agrupado,
                            const QString &linhaDigitavel, const QString &codigoBarras, const QString &urlPix,
                            platform::db::Transaction *transacao = nullptr);

private:
    void ConfigurarBoleto();
    void IncluirTitulo(const classe_boleto_ws::TBoleto &titulo);
    QDate dataHoje() const;

    classe_boleto_ws::TBanco m_banco;
    std::unique_ptr<boleto::TFscBoleto> m_boleto;
    classe_boleto_ws::TListaRetornoWS m_retornos;
    QStringList m_rejeicoes;
    std::vector<QString> m_documentos; // the titles' documents, in order
};

} // namespace tavil::backoffice
