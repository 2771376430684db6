#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

#include <QString>
#include <QStringList>

#include "platform/core/currency.h"
#include "platform/core/datetime.h"

// The TEF exchange file: lines "NNN-SSS = value" (CR LF, Windows-1252), the typed values they carry and the
// answer record every TEF road shares. Requests, answers, status files and the backups of pending
// transactions all use this format.
namespace tavil::shared::tef {

using platform::Currency;
using platform::TDateTime;

// Errors of the TEF layer.
class EFscTEFErro : public std::runtime_error
{
public:
    explicit EFscTEFErro(const QString &mensagem);
    const QString &mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

// File errors of the TEF layer.
class EFscTEFArquivo : public EFscTEFErro
{
public:
    using EFscTEFErro::EFscTEFErro;
};

// A file larger than any exchange file is: refused unread.
class EFscTEFArquivoGrande : public EFscTEFArquivo
{
public:
    using EFscTEFArquivo::EFscTEFArquivo;
};

// The largest exchange file read: a whole answer, 999 receipt lines included, stays far below it.
inline constexpr qint64 kTamanhoMaximoArquivoTEF = 256 * 1024;

// The key of a line: the field number left-padded to 3 digits (longer numbers in full), "-", the sequence
// padded to 3 digits. MontaChaveLinhaTEF(29, 12) == "029-012".
QString MontaChaveLinhaTEF(int identificacao, int sequencia);

// A value holder with the file's encodings. Money has `DecimaisValor` places (2).
class TFscTEFInformacao
{
public:
    QString AsString() const { return m_valor; }
    void SetAsString(const QString &valor) { m_valor = valor; }
    int AsInteger() const;
    void SetAsInteger(int valor);
    qint64 AsInt64() const;
    // The amount: digits with `DecimaisValor` places ("150" is 1,50; separators are ignored), blank reads 0.
    // What cannot be an amount (letters, beyond the money range) raises platform::EValorForaDoIntervalo
    // naming `origem`.
    Currency AsValor(const QString &origem = QString()) const;
    // Writes the amount rounded to `DecimaisValor` places (half away from zero); zero writes nothing.
    void SetAsValor(Currency valor);
    TDateTime AsDate() const;
    void SetAsDate(TDateTime valor);
    TDateTime AsTime() const;
    void SetAsTime(TDateTime valor);
    TDateTime AsTimeStampSQL() const; // "DDMMHHNNSS", year = current year
    bool AsBoolean() const { return m_valor.trimmed() == QLatin1String("1"); }
    void SetAsBoolean(bool valor) { m_valor = valor ? QStringLiteral("1") : QStringLiteral("0"); }

    int DecimaisValor = 2;

private:
    QString m_valor;
};

// One parsed line.
class TFscTEFLinha
{
public:
    int Identificacao = 0;
    qint16 Sequencia = 0;
    TFscTEFInformacao Informacao;

    QString Linha() const;
    void SetLinha(const QString &linha);
    QString Chave() const;

private:
    QString m_linha;
};

// A file in memory: its raw lines kept by key (the text before " = ", the whole line when it has none), one
// line per key, so lines come out in key order and a key is found at once.
class TFscTEFArquivo
{
public:
    void Clear()
    {
        m_linhas.clear();
        m_lista.clear();
        m_listaValida = true;
    }
    // Empties the list and loads the file; a line replaces an earlier one of its key. A missing file
    // raises "Arquivo: %s não encontrado"; one over kTamanhoMaximoArquivoTEF raises EFscTEFArquivoGrande
    // and is not read.
    void LeArquivo(const QString &nomeArquivo);
    // Writes every line with CR LF (Windows-1252), replacing the file; `doFlushToDisk` also syncs it and
    // `somenteDono` leaves it readable by its owner only (backups).
    // Raises EFscTEFArquivo when the file cannot be written.
    void GravarArquivo(const QString &nomeArquivo, bool doFlushToDisk = false,
                       bool somenteDono = false) const;
    // Replaces the line of the key; an empty value only deletes it.
    void GravaInformacao(const QString &chave, const QString &informacao);
    void GravaInformacao(int identificacao, int sequencia, const QString &informacao);
    void GravaInformacao(int identificacao, int sequencia, const TFscTEFInformacao &informacao);
    // The index of the key's line in Conteudo(), -1 when absent.
    int AchaLinha(int identificacao, int sequencia) const;
    bool TemLinha(int identificacao, int sequencia) const;
    // The shared line object loaded with that line (an absent line reads as a single blank).
    const TFscTEFLinha &LeLinha(int identificacao, int sequencia) const;
    const TFscTEFInformacao &LeInformacao(int identificacao, int sequencia) const;
    const TFscTEFLinha &Linha(int indice) const;
    int Count() const { return int(m_linhas.size()); }
    // The lines in key order.
    const QStringList &Conteudo() const;
    // Adds raw lines as read (each replacing the line of its key).
    void AdicionaLinhas(const QStringList &linhas);
    // The text of the file as written (lines joined with CR LF, each ending with it).
    QString Texto() const;

private:
    void Insere(const QString &linha);
    std::map<QString, QString> m_linhas; // key -> line
    mutable QStringList m_lista;          // the lines in key order, made again after a change
    mutable bool m_listaValida = true;
    mutable TFscTEFLinha m_linha;
};

struct TFscTEFRespParcela
{
    TDateTime Vencimento;
    Currency Valor;
    QString NSUParcela;
    void Clear() { *this = TFscTEFRespParcela(); }
};

struct TFscTEFRespCB
{
    Currency Acrescimo;
    TDateTime DataPagamento;
    TDateTime DataVencimento;
    Currency Desconto;
    QString Documento;
    QString NSUCancelamento;
    QString NSUTransacaoCB;
    int TipoDocumento = 0;
    Currency ValorOriginal;
    Currency ValorPago;
    void Clear() { *this = TFscTEFRespCB(); }
};

struct TFscTEFRespListaCB
{
    std::vector<TFscTEFRespCB> Itens;
    Currency TotalTitulos;
    Currency TotalTitulosNaoPago;
    // Replaces the items with copies of the source's (the totals are not copied).
    void Assign(const TFscTEFRespListaCB &origem) { Itens = origem.Itens; }
};

struct TFscTEFRespNFCeSAT
{
    QString CodCredenciadora, Autorizacao, Bandeira, CNPJCredenciadora, DonoCartao, DataExpiracao,
        UltimosQuatroDigitos;
    void Clear() { *this = TFscTEFRespNFCeSAT(); }
};

enum TFscTEFRespParceladoPor { parcNenhum, parcADM, parcLoja };
enum TFscTEFRespTipoOperacao { opOutras, opAvista, opParcelado, opPreDatado };

// The fields of the common answer record (copied whole by Assign).
struct TFscTEFRespDados
{
    TFscTEFArquivo Conteudo;
    std::vector<TFscTEFRespParcela> Parcelas;
    TFscTEFRespListaCB CorrespBancarios;
    QStringList ImagemComprovante1aVia;
    QStringList ImagemComprovante2aVia;
    TFscTEFRespNFCeSAT NFCeSAT;

    QString Header;
    int ID = 0;
    QString DocumentoVinculado;
    Currency ValorTotal, ValorOriginal, Saque, Desconto, TaxaServico;
    int Moeda = 0;
    QString CMC7;
    QChar TipoPessoa = QLatin1Char(' ');
    QString DocumentoPessoa;
    TDateTime DataCheque;
    QString Rede, NSU, Finalizacao, StatusTransacao;
    int TipoTransacao = 0;
    QString CodigoAutorizacaoTransacao;
    qint64 NumeroLoteTransacao = 0;
    TDateTime DataHoraTransacaoHost, DataHoraTransacaoLocal;
    int TipoParcelamento = 0;
    int QtdParcelas = 0;
    TDateTime DataPreDatado;
    QString NSUTransacaoCancelada;
    TDateTime DataHoraTransacaoCancelada;
    int QtdLinhasComprovante = 0;
    QString TextoEspecialOperador, TextoEspecialCliente, Autenticacao;
    QString Banco, Agencia, AgenciaDC, Conta, ContaDC, Cheque, ChequeDC;
    QString NomeAdministradora;
    TDateTime DataHoraTransacaoComprovante;
    QString Trailer;
    QString BIN, CodigoBandeiraPadrao;
    QString CodigoOperadoraCelular, NomeOperadoraCelular, NumeroRecargaCelular;
    Currency ValorRecargaCelular;
    QString ArqRespPendente;
    bool Confirmar = false;
    bool ViaClienteReduzida = false;
    TDateTime DataVencimento;
    QString Instituicao;
    QString ModalidadePagto, ModalidadePagtoDescrita, ModalidadePagtoExtenso;
    QString CodigoRedeAutorizada;
    bool Debito = false, Credito = false, Voucher = false, Digitado = false;
    TFscTEFRespParceladoPor ParceladoPor = parcNenhum;
    Currency ValorEntradaCDC;
    TDateTime DataEntradaCDC;
    TFscTEFRespTipoOperacao TipoOperacao = opOutras;
    QString QRCode;
    QString IdCarteiraDigital, NomeCarteiraDigital, CodigoPSP, NSU_TEF;
    int IdPagamento = 0, IdRespostaFiscal = 0;
    QString SerialPOS, Estabelecimento;
    bool Sucesso = false;
    // Why the answer cannot be taken (a count beyond what the answer holds); empty when it can.
    QString Recusa;
};

// The most instalments an answer may announce.
inline constexpr int kMaximoParcelasTEF = 99;

// The common answer record.
class TFscTEFResp : public TFscTEFRespDados
{
public:
    TFscTEFResp() { Clear(); }
    virtual ~TFscTEFResp() = default;
    TFscTEFResp(const TFscTEFResp &) = delete;
    TFscTEFResp &operator=(const TFscTEFResp &) = delete;

    virtual bool GetTransacaoAprovada() const { return Sucesso; }
    bool TransacaoAprovada() const { return GetTransacaoAprovada(); }
    // Copies the lines and every field, then maps the lines again.
    virtual void Assign(const TFscTEFResp &origem);
    virtual void ConteudoToProperty() {}
    virtual void ProcessarTipoInterno(const TFscTEFLinha &linha);
    virtual void Clear();

    void LeArquivo(const QString &nomeArquivo);
    const TFscTEFInformacao &LeInformacao(int identificacao, int sequencia) const
    {
        return Conteudo.LeInformacao(identificacao, sequencia);
    }

    QString ArqBackup() const { return m_arqBackup; }
    void SetArqBackup(const QString &arquivo) { m_arqBackup = arquivo.trimmed(); }
    bool CNFEnviado() const { return m_cnfEnviado; }
    // Also writes line 899-001 ("S" or "N").
    void SetCNFEnviado(bool enviado);

protected:
    // The amount of a line for the readers of an answer: one that cannot be an amount reads 0 and the
    // first such line is kept in ValorRecusado, which the reader turns into the answer's Recusa.
    Currency ValorDaLinha(const TFscTEFLinha &linha);
    Currency ValorDaLinha(const TFscTEFInformacao &informacao, const QString &chave);
    QString ValorRecusado;
    // More instalments than kMaximoParcelasTEF refuse the answer and none is read (`linha`: the line that
    // announced them, named in the refusal when given).
    void RecusaParcelasAlemDoMaximo(const QString &linha = QString());
    // The end of a reading: the first refused amount refuses the answer, unless a count refused it first.
    void RecusaValorDaLinha();

private:
    QString m_arqBackup;
    bool m_cnfEnviado = false;
};

// An owning list of answers.
class TFscTEFRespostas
{
public:
    void Add(std::unique_ptr<TFscTEFResp> resposta) { m_itens.push_back(std::move(resposta)); }
    void Insert(int indice, std::unique_ptr<TFscTEFResp> resposta)
    {
        m_itens.insert(m_itens.begin() + indice, std::move(resposta));
    }
    TFscTEFResp *Objects(int indice) const { return m_itens.at(size_t(indice)).get(); }
    void SetObjects(int indice, std::unique_ptr<TFscTEFResp> resposta)
    {
        m_itens.at(size_t(indice)) = std::move(resposta);
    }
    void Delete(int indice) { m_itens.erase(m_itens.begin() + indice); }
    int Count() const { return int(m_itens.size()); }
    void Clear() { m_itens.clear(); }
    // Sum of (ValorTotal − Saque), rounded to 2 decimals.
    Currency TotalPago() const;
    // Minus the sum of the discounts, rounded to 2 decimals.
    Currency TotalDesconto() const;

private:
    std::vector<std::unique_ptr<TFscTEFResp>> m_itens;
};

// Rounds to 2 decimals the way money is rounded here (half away from zero).
Currency ArredondaTEF(Currency valor);

} // namespace tavil::shared::tef
