#pragma once

#include <functional>
#include <vector>

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include "backoffice/finance/bankfiles/cnab/remessa_dados.h"

namespace tavil::platform::db {
class Connection;
}

// The remittance run of one boleto wallet: the titles to send selected with their payers, the bank's file
// written under a temporary name in the bank's folder of the program folder, write-off requests that were
// sent removed, titles marked sent, NUM_REMESSA advanced and the audit rows written, all in ONE
// transaction that starts by locking the wallet's row (a second station running the same wallet waits,
// then finds nothing pending). The file gets its name when the transaction commits and is removed when
// it rolls back.
namespace tavil::backoffice::bankfiles {

enum class TModoRemessa { Pendentes, RecriarPeriodo };

// One row of the remittance window's wallet list.
struct TLinhaCarteira
{
    TCarteiraRemessa Carteira;
    int QtdBoletos = 0; // boletos not yet sent
    int QtdBaixar = 0;  // boletos with a write-off request
    bool Gerar = false;
    QString Status = QStringLiteral("Não gerado");
    QString CaminhoNormal;
};

struct TOpcoesRemessa
{
    TModoRemessa Modo = TModoRemessa::Pendentes;
    QDate Inicio;
    QDate Fim;
    bool GeraSegmentoS = true;
    QString PastaPrograma; // the bank folders are made in it
    // Banco do Brasil's transfer program's folder: its 400-column files are copied there (empty: no copy).
    QString PastaCopiaBancoBrasil;
    // The database server's date and time, read once per run (null: the server's clock).
    std::function<QDateTime()> Relogio;
    // The station's own date, for the layouts that name or date their file by it (null: today).
    std::function<QDate()> DataLocal;
    qint16 IdFuncionario = 0;
    QString Build;
    // The diagnostic question before the commit; false rolls the run back (null: not asked).
    std::function<bool()> ConfirmaGravacao;
    // Progress while the titles are written (done, total).
    std::function<void(int, int)> Progresso;
};

enum class TResultadoRemessa {
    Gerado,
    NadaEncontrado, // nothing to send: nothing written
    SemCaminho,     // the wallet's file is not written by this version
    Recusado,       // every file name of the day is taken
    Cancelado       // the diagnostic question was answered No
};

struct TRemessaGerada
{
    TResultadoRemessa Resultado = TResultadoRemessa::NadaEncontrado;
    QString Caminho;
    QString Mensagem;      // what the window shows (empty when the file was made and, if asked, copied)
    QStringList SemSacado; // titles left out for want of the payer's row
    int Titulos = 0;       // titles written
};

// The configured wallets with their counts (most boletos to send first, then by bank name), CAIXA's "SR"
// left out; each row ticked when it has something to send.
std::vector<TLinhaCarteira> CarregaCarteirasRemessa(platform::db::Connection &conexao);

// The store's name and CNPJ (V_EMITENTE).
TEmitenteRemessa LeEmitenteRemessa(platform::db::Connection &conexao);

// Runs the wallet of `linha` and updates the row ("Gerado" with the path and counts of zero, or "Não
// gerado" after a re-creation that found nothing). Unexpected errors roll back, remove the temporary file
// and reach the caller.
TRemessaGerada GerarArquivoCarteira(platform::db::Connection &conexao, TLinhaCarteira &linha,
                                    const TEmitenteRemessa &emitente, const TOpcoesRemessa &opcoes);

// The message of a failed run in the window's mode: "Não foi possível gravar os dados." or, re-creating a
// period, "Nenhum boleto encontrado, no período informado, para " + the wallet's name.
QString MensagemFalhaRemessa(TModoRemessa modo, const QString &nomeCarteira);

} // namespace tavil::backoffice::bankfiles
