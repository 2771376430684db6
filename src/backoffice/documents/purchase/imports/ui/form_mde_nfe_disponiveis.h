#pragma once

#include <functional>
#include <vector>

#include <QDialog>
#include <QStringList>

#include "backoffice/documents/purchase/imports/mde_nfe_disponiveis.h"

class QPushButton;
class QTableWidget;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::backoffice {

// The shared wait popup with a text, or closed for an empty one.
void AguardeMDe(const QString &texto);

// "MD-e - Notas Fiscais Disponíveis": the supplier documents of the recipient-manifest store that have
// their XML file and no purchase yet. "Importar" (or a double click, or Enter) closes with OK and the caller
// reads getXMLFile; "Excluir" deletes the current document's file; "Emitir MDE" runs Fiscor's
// manifestation mode as a process of its own and waits for it, the window kept responsive.
class TfmMDeNFeDisponiveis : public QDialog
{
    Q_OBJECT
public:
    explicit TfmMDeNFeDisponiveis(platform::db::Connection &conexao, QWidget *parent = nullptr);

    // The current document's file, when it exists; else empty.
    QString getXMLFile() const;

    void CarregaNotas();
    void btnExcluirClick();
    void bEmitirMDeClick();
    // When a document is marked to be imported now: clears the marks and closes with OK on that row.
    void ConfirmaImportarAgora();

    // Starts a program with its arguments and waits for its exit code (the main window's launcher; no
    // shell). Tests may replace it.
    std::function<int(const QString &programa, const QStringList &argumentos)> ShellExecuteAndWait;
    // Shows (a text) or closes (empty) the wait popup.
    std::function<void(const QString &)> aguarde;

    const std::vector<TNotaMDeDisponivel> &notas() const { return m_notas; }
    int linhaAtual() const;

    QTableWidget *dbgNotas = nullptr;
    QPushButton *btnImportar = nullptr, *btnExcluir = nullptr, *bEmitirMDe = nullptr;

private:
    void mostraNotas(const QString &chaveAtual);

    platform::db::Connection &m_conexao;
    std::vector<TNotaMDeDisponivel> m_notas;
};

} // namespace tavil::backoffice
