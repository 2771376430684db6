#pragma once

#include <memory>

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

#include "backoffice/finance/bankfiles/cnab/nomes_remessa.h"
#include "backoffice/finance/bankfiles/cnab/remessa_dados.h"

// The file of one wallet as the run writes it, whatever its layout: the bank's folder and the day's name,
// the opening records, each title's records with what they ask of the bank, the closing records, whether
// the wallet's remittance number advances and the audit texts of the file. LayoutRemessa picks the
// wallet's layout (the CNAB 240 bank paths or one of the 400-column layouts).
namespace tavil::backoffice::bankfiles {

// What the last title's records asked: a new entry (marked sent with the day), a write-off (the request
// removed, not marked), changed data (marked sent, the day kept) or nothing the run acts on.
enum class TAcaoTitulo { Entrada, Baixa, Alteracao, Nenhuma };

// The two dates of a run: the database server's (most names and headers) and the station's own.
struct TDatasRemessa
{
    QDate Servidor;
    QTime HoraServidor;
    QDate Local;
};

// The parameters some layouts read.
struct TParametrosRemessa
{
    int DiasCarencia = 1;         // grace days of the Itaú fine record
    platform::Currency PercMulta; // fine percentage of the CAIXA 400 file
};

class TLayoutRemessa
{
public:
    virtual ~TLayoutRemessa() = default;
    // The folder under the program folder.
    virtual QString pasta() const = 0;
    // The file name of the day (empty: every name of the day is taken).
    virtual QString nomeArquivo(const TArquivoExiste &existe) const = 0;
    virtual QStringList abre() = 0;
    virtual QStringList titulo(const TTituloRemessa &titulo, const TSacadoRemessa &sacado) = 0;
    virtual TAcaoTitulo acao() const = 0;
    virtual QStringList fecha() = 0;
    virtual bool avancaNumeroRemessa() const = 0;
    // The audit texts of the file written at `caminho`.
    virtual QStringList auditorias(const QString &nomeCarteira, const QString &caminho) const = 0;
    // Not empty: the file is copied into the bank's transfer program's folder, and once the copy exists
    // the audit row is this text and the path.
    virtual QString auditoriaDaCopia() const { return {}; }
    // Columns of every record.
    virtual int largura() const = 0;
    // True: the payer goes at its billing address (when it has one); else at its registration address.
    virtual bool enderecoCobranca() const { return false; }
};

// The layout of the wallet, or null when this version writes none for it. The wallet and the store must
// outlive the layout.
std::unique_ptr<TLayoutRemessa> LayoutRemessa(const TCarteiraRemessa &carteira,
                                              const TEmitenteRemessa &emitente, const TDatasRemessa &datas,
                                              const TParametrosRemessa &parametros, bool geraSegmentoS);

} // namespace tavil::backoffice::bankfiles
