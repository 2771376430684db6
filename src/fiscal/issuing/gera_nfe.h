#pragma once

#include <memory>
#include <optional>

#include <QString>

#include "fiscal/issuing/linha_dados.h"
#include "fiscal/nfe/model/nfe_enums.h"

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

namespace tavil::shared {
class TMensagensAdiadas;
}

namespace tavil::fiscal {

class TFscNFe;
class TNFe;
class TTravaEmissaoNFe;

// One recorded sale (output NF-e) or purchase the store issues itself (entry NF-e, TB_NFE.TIPO "0")
// turned into a signed NF-e: selection and refusals, access key (stored at once in a transaction of its
// own), ide with references, emit, idDest and the contributor indicator, dest, entrega, retirada and
// autXML, the item loop with its taxes, totals, transport, additional data, payments and billing.
// Every refusal shows its message (message hook) once the transaction ended and leaves nothing
// half-written.
class TGeraNFe
{
public:
    TGeraNFe(platform::db::Connection &conexao, qint64 idNFVenda, TfscModeloDF modelo, bool preFatura);
    ~TGeraNFe();
    TGeraNFe(const TGeraNFe &) = delete;
    TGeraNFe &operator=(const TGeraNFe &) = delete;

    // Runs the steps up to the signature. False when the document was refused or a step failed. An
    // error of the build or the signature is shown, or, with EncaminhaErros, kept in Erro for TrataErro.
    bool Executa();
    bool EncaminhaErros = false;
    // The answer to "Deseja importar para a NFe as faturas dos documentos selecionados?" (invoicing documents
    // already issued, CFOP 5929/6929). Unset when the document needs it: the attempt is rolled back, the
    // question asked with no transaction of the issue open, and the document built again with the answer;
    // with AdiaPergunta the attempt only ends (PerguntaPendente) and the caller asks once its own lock ended.
    std::optional<bool> ImportaFaturas;
    bool AdiaPergunta = false;
    bool PerguntaPendente() const { return m_perguntaFaturas; }
    const QString &Erro() const { return m_erro; }

    // What the issue asks of its caller when it ends.
    enum class Desfecho { Fim, Reexecuta };
    // Sends the signed document, stores the answer and runs the follow-ups of an authorisation; any
    // failure goes to TrataErro. `resultado`: status " - " reason when authorised.
    Desfecho Transmite(QString &resultado);
    // The handler of a failed send: certificate password, intermediary data (434/435: asks once the
    // issue's transaction ended, AposTransacao; a Yes stores the setting and sets Reexecutar), denied use,
    // the answer stored, then the guidance.
    Desfecho TrataErro(const QString &mensagem, QString &resultado);
    bool Reexecutar() const { return m_reexecuta; }
    // Commits the transaction when nothing failed, else rolls it back, then shows the messages the
    // issue kept (the destructor does the same).
    void Encerra();

    TFscNFe &Componente() { return *m_nfe; }
    const QString &Chave() const { return m_chave; }
    // The signed document's text (empty until signed).
    QString XMLAssinado() const;
    const QString &NumeroLote() const { return m_lote; }
    // The program's integrity text (TextoIntegridadeNFe when the issue is made; empty: none); it goes to
    // the additional information of an NF-e.
    QString IdentificacaoPrograma;

private:
    // Thrown by the build when the invoicing question has no answer yet (caught by Executa).
    struct TPerguntaFaturasPendente
    {
    };
    bool executa();
    void mostraMensagens();
    bool selecionaDocumento();
    bool verificaPagamentosTEF();
    void abreDemais();
    // The receivables billed by the sale: its coupons', its linked consumer documents', its pre-billing
    // group's, or its own.
    TLinhas parcelasDaVenda();
    bool montaChave();
    bool montaIde();
    bool montaReferencias();
    bool montaReferenciaProdutor();
    void montaEmitente();
    void montaResponsavelTecnico();
    void montaDestino();
    bool montaDestinatario();
    bool montaItens();
    void montaTotais();
    bool montaTransporte();
    void montaPagamentosCobranca();
    bool montaInformacoes();
    void montaIntermediador();
    bool devolucaoIPI() const;
    QString unidadeTributavelExterior(const QString &unidade);
    bool estoqueSuficiente(const TLinhaDados &item, platform::Currency atual);
    bool verificaNCM();
    bool gravaRetorno();
    void posAutorizacao();
    void copiaArquivos(const QString &protocolo);
    bool gravaStatusRejeicao(int status, const QString &motivo, const QString &recibo);
    bool corrigeDataHora();
    // Commits what is written so far and goes on in a new transaction (before a routine that writes the
    // same rows in a transaction of its own).
    void confirmaParcial();

    platform::db::Connection &m_conexao;
    qint64 m_id;
    TfscModeloDF m_modelo;
    bool m_preFatura;
    std::unique_ptr<TFscNFe> m_nfe;
    std::unique_ptr<shared::TMensagensAdiadas> m_mensagens;
    std::unique_ptr<platform::db::Transaction> m_transacao;
    TNFe *m_doc = nullptr;

    bool m_versao400 = false;
    bool m_venda = true;
    bool m_commit = true;
    bool m_assinado = false;
    bool m_reexecuta = false;
    bool m_perguntaFaturas = false;
    QString m_chave;
    QString m_lote;
    QString m_erro;
    platform::Currency m_taxaST;
    platform::Currency m_fundoPobreza;

    TLinhaDados m_emitente;
    TLinhaDados m_nfeLinha;
    TLinhaDados m_documento;
    TLinhaDados m_cliente;
    TLinhaDados m_nfvenda;
    QHash<qint64, TLinhaDados> m_partilhas;
    QHash<qint64, TLinhaDados> m_combustiveis; // by stock identifier
    QHash<qint64, TLinhas> m_lotes;            // by line
    QHash<qint64, TLinhas> m_observacoes;      // by line
    QHash<qint64, TLinhas> m_seriais;          // by line
    QHash<qint64, TLinhaDados> m_especificos;  // a sale line's vehicle and weapon columns, by line
    TLinhaDados m_entrega;
    TLinhaDados m_retirada;
    QString m_colunaLinha; // ID_NFVITEM of a sale's lines, ID_NFCITEM of a purchase's
    TLinhaDados m_simples;
    TLinhaDados m_transportador;
    TLinhas m_pagamentos;
    TLinhas m_itens;
    TLinhas m_parcelas;
    TLinhas m_vinculos;
    TLinhas m_ligacoes; // a sale's links, a purchase's rural producer invoices (TB_NFC_PROD_RURAL)
    TLinhas m_inffisco;
    TLinhas m_chavesItens;
    TLinhas m_cupons;
    TLinhas m_complementos; // the complement lines (V_NFV_CMPL or V_NFC_CMPL)
};

// Builds, signs and sends the NF-e of a recorded sale and records the authority's answer: the result is
// the status, " - " and the reason when authorised, else empty (unless a re-run or the situation query of
// a duplicate set it). Two stations issuing the same document: the second gets a message.
// Asks "Deseja importar para a NFe as faturas dos documentos selecionados?"; true on Yes.
bool PerguntaImportacaoFaturas();

QString GeraTransmiteNFe(platform::db::Connection &conexao, qint64 IdNFVenda, TfscModeloDF Modelo,
                         bool PreFatura);

} // namespace tavil::fiscal
