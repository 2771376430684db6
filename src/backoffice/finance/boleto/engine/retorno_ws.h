#pragma once

#include <QString>
#include <QStringList>

#include "backoffice/finance/boleto/engine/boleto_enums.h"
#include "backoffice/finance/boleto/engine/lista_objetos.h"
#include "platform/core/currency.h"
#include "platform/core/datetime.h"

// What a bank's interface answered for one title (or one page of a list query). Every part exists from
// creation, so an answer reader fills any of them without creating anything; texts start empty, numbers
// and dates at 0, booleans false.
namespace tavil::backoffice::boleto {

struct TFscBoletoHeader
{
    QString Versao;
    QString Autenticacao;
    QString Usuario_Servico;
    QString Usuario;
    TOperacao Operacao = TOperacao::tpInclui;
    int Indice = 0;
    QString Sistema_Origem;
    int Agencia = 0;
    QString Id_Origem;
    platform::TDateTime Data_Hora;
    QString Id_Processo;
    QString CNPJCPF_Beneficiario;
};

struct TFscBoletoControleNegocial
{
    QString OriRetorno;
    QString CodRetorno;
    QString NSU;
    QString Retorno;
};

struct TFscBoletoComprovante
{
    QString Hora;
    platform::TDateTime Data;
};

struct TFscBoletoIDBoleto
{
    QString CodBarras;
    QString LinhaDig;
    QString NossoNum;
    QString URL;
    QString IDBoleto;
    QString URLPDF;
};

struct TFscBoletoSacadoRet
{
    TFscPessoa Pessoa = TFscPessoa::pFisica;
    QString NomeSacado, CNPJCPF, Logradouro, Numero, Complemento, Bairro, Cidade, UF, CEP, Email, Fone;
};

struct TFscBoletoSacadoAvalistaRet
{
    TFscPessoa Pessoa = TFscPessoa::pFisica;
    QString NomeAvalista;
    QString CNPJCPF;
};

// The title as the bank holds it.
struct TFscBoletoTituloRet
{
    QString CodBarras, LinhaDig, URL, Instrucao1, Instrucao2, Instrucao3;
    int Parcela = 0;
    double PercentualMulta = 0;
    bool MultaValorFixo = false;
    QString SeuNumero;
    TFscTipoDiasIntrucao TipoDiasProtesto = TFscTipoDiasIntrucao::diCorridos;
    long double ValorTarifa = 0;
    platform::TDateTime Vencimento, DataDocumento;
    QString NumeroDocumento, EspecieDoc;
    TFscAceiteTitulo Aceite = TFscAceiteTitulo::atSim;
    platform::TDateTime DataProcessamento;
    QString NossoNumero, UsoBanco, Carteira, EspecieMod;
    platform::Currency ValorDocumento;
    QStringList Mensagem, Informativo, Instrucoes;
    TFscBoletoSacadoRet Sacado;
    TFscBoletoSacadoAvalistaRet SacadoAvalista;
    platform::TDateTime DataCredito, DataAbatimento, DataDesconto, DataDesconto2, DataDesconto3,
        DataMoraJuros, DataMulta, DataProtesto;
    int DiasDeProtesto = 0;
    platform::TDateTime DataBaixa;
    QString HoraBaixa;
    platform::TDateTime DataLimitePagto;
    platform::Currency ValorDespesaCobranca, ValorAbatimento, valorAbatimentoTituloCobranca, ValorDesconto,
        ValorDesconto2, ValorDesconto3, ValorMoraJuros, ValorMulta, ValorIOF, ValorOutrasDespesas,
        ValorOutrosCreditos, ValorRecebido;
    QString CodigoMora;
    TFscCarteiraEnvio CarteiraEnvio = TFscCarteiraEnvio::tceCedente;
    TFscCodigoNegativacao CodigoNegativacao = TFscCodigoNegativacao::cnNenhum;
    TFscCodigoDesconto CodigoDesconto = TFscCodigoDesconto::cdSemDesconto;
    TFscCodigoJuros CodigoMoraJuros = TFscCodigoJuros::cjValorDia;
    TFscCodigoMulta CodigoMulta = TFscCodigoMulta::cmValorFixo;
    platform::Currency ValorPago;
    TFscCaracTitulo CaracTitulo = TFscCaracTitulo::tcSimples;
    TTipo_Pagamento TipoPagamento = TTipo_Pagamento::tpAceita_Qualquer_Valor;
    int QtdePagamentoParcial = 0, QtdeParcelas = 0;
    platform::Currency ValorMinPagamento, ValorMaxPagamento, PercentualMinPagamento, PercentualMaxPagamento;
    int Modalidade = 0;
    long double CodigoCliente = 0;
    platform::TDateTime DataRegistro;
    long double ValorAtual = 0;
    QString Contrato, CodigoEstadoTituloCobranca, EstadoTituloCobranca;
    platform::TDateTime DataMovimento;
    QString emv, UrlPix, txId;
    QString CodigoOcorrenciaCartorio, CodigoCanalTituloCobranca, NossoNumeroCorrespondente;
};

struct TFscBoletoDadosRet
{
    TFscBoletoControleNegocial ControleNegocial;
    TFscBoletoComprovante Comprovante;
    QString Excecao;
    TFscBoletoIDBoleto IDBoleto;
    TFscBoletoTituloRet TituloRet;
};

// One rejection of a title by the bank.
struct TFscBoletoRejeicao
{
    QString Campo;
    QString Mensagem;
    QString Valor;
    QString Codigo;
    QString Versao;
    QString Ocorrencia;
};

using TFscBoletoListaRejeicao = TListaObjetos<TFscBoletoRejeicao>;

class TFscBoletoRetornoWS
{
public:
    TFscBoletoHeader Header;
    QString CodRetorno;
    QString OriRetorno;
    QString MsgRetorno;
    TFscBoletoDadosRet DadosRet;
    TFscBoletoListaRejeicao ListaRejeicao;
    int HTTPResultCode = 0;
    QString JSON;
    QString JSONEnvio;
    bool indicadorContinuidade = false;
    int proximoIndice = 0;

    // A new, empty rejection, already appended to ListaRejeicao.
    TFscBoletoRejeicao *CriarRejeicaoLista();
};

using TListaFscBoletoRetornoWS = TListaObjetos<TFscBoletoRetornoWS>;

// The operation's and the HTTP method's names; a value outside the tables gives the empty text.
QString OperacaoToTexto(TOperacao operacao);
QString MetodoHTTPToTexto(TMetodoHTTP metodo);

} // namespace tavil::backoffice::boleto
