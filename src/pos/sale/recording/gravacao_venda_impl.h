/*
 * Carries the working state of one sale being recorded: the form it comes from, the transaction
 * its statements run in, and the parameters and identifiers the steps share. GravaItens, for one,
 * looks settings up in parametros and writes its rows under id, so both must be filled before it
 * runs.
 */
#pragma once

// The steps of one GravaNFCe, shared by the files of the sale's header, items and imported documents.

#include <functional>

#include <QHash>
#include <QString>

#include "pos/sale/recording/gravacao_venda.h"

namespace tavil::pos {

struct TGravacaoVenda::Impl
{
    Impl(TGravacaoVenda &form, platform::db::Transaction &transacao) : f(form), t(transacao) {}

    // Held by reference and not owned: the form and the transaction must outlive this object.
    TGravacaoVenda &f;
    platform::db::Transaction &t;
    // A missing key reads through value() as an empty string, which GravaItens takes as not set.
    QHash<QString, QString> parametros;
    QString ambiente;
    bool nova = true;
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

    // Imported documents (gravacao_venda_documentos.cpp).
    void AtualizaStatusDocumentosImportados();
    void MarcaItensPreVendaExcluidos();
    void VinculaNFCeConsignado(int idVenda);
    void sobSavepoint(const QString &nome, const QString &mensagem, const std::function<void()> &passo);
    void FinalizaDevolucaoConsignado(int idPedido, int idVenda);

    // Items (gravacao_venda_itens.cpp).
    void GravaItens();
};

} // namespace tavil::pos
