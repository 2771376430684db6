/*
 * Carries the state of one recording from step to step: the form, the open transaction, the
 * parameters read and the numbers that identify the document. The steps communicate through these
 * fields, so those that fill them must run before those that use them.
 */
#pragma once

// The steps of one GravaNFCe, shared by the files of the sale's header, items and imported documents.

#include <functional>

#include <QHash>
#include <QString>

#include "pos/sale/recording/nfce_gravacao.h"

namespace tavil::pos::nfce {

struct TfrmNFCeGravacao::Impl
{
    Impl(TfrmNFCeGravacao &form, platform::db::Transaction &transacao) : f(form), t(transacao) {}

    TfrmNFCeGravacao &f;
    platform::db::Transaction &t;
    // Looked up by parameter name; a name not present reads as an empty string.
    QHash<QString, QString> parametros;
    QString ambiente;
    bool nova = true;
    // The item step writes its rows under this sale id, so it must be set before GravaItens.
    int id = 0;
    int numero = 0;
    QString serie;
    QString modelo;
    QString chave;

    TDados_NF gravaNFCe(const QString &sTipoCFe, bool relancamento);
    void baixaFichasTecnicas();
    void leParametros();
    bool flag(const char *chave) const;
    int reservaNumero();
    int numeroHomologacao();
    QString textoComplementar();
    void gravaCabecalho();
    void gravaNomeConsumidor();
    void gravaDocumentoFiscal();

    // Imported documents (nfce_gravacao_documentos.cpp).
    void AtualizaStatusDocumentosImportados();
    void MarcaItensPreVendaExcluidos();
    void VinculaNFCeConsignado(int idVenda);
    void sobSavepoint(const QString &nome, const QString &mensagem, const std::function<void()> &passo);
    void FinalizaDevolucaoConsignado(int idPedido, int idVenda);

    // Items (nfce_gravacao_itens.cpp).
    void GravaItens();
};

} // namespace tavil::pos::nfce
