#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

namespace tavil::platform::db {
class Connection;
}

// The recipient-manifest store (TB_NFE_MDE, TB_NFE_MDE_EVENTOS, V_NFE_MDE) and its routines without widgets:
// the manifestation events of an NF-e a supplier issued against the store, the download of its XML by key
// and the file for the purchase import ("XML/Distribuicao/<key>.xml" under the program folder). Fiscor's
// events window and the back office's purchase import both use them. Messages go through the message hook.
namespace tavil::fiscal {

struct TdocZipCollectionItem;

enum class TTipoManifestacao { Ciencia, Confirmacao, Desconhecimento, NaoRealizada };

// The event code ("210210", "210200", "210220", "210240") and the option's caption ("Ciência da Emissão",
// "Confirmação da Operação", "Desconhecimento da Operação", "Operação não realizada").
QString CodigoManifestacao(TTipoManifestacao tipo);
QString DescricaoManifestacao(TTipoManifestacao tipo);

// The first TB_NFE_MDE row of a key (0: none).
int IdMDeDaChave(platform::db::Connection &conexao, const QString &chave);

// True when, among the events of the first TB_NFE_MDE row of the key, the first confirmation (210200) has
// status 135.
bool ConfirmacaoRegistrada(platform::db::Connection &conexao, const QString &chave);

enum class TDesfechoManifestacao { Recusada, NaoConfirmada, Gravada };

// Sends one manifestation event of the key (organ and state from the key's first two digits, the company's
// CNPJ, sequence 1, the justification cleaned of special characters; web-service time-out 30 s) and, for
// 135, 155 or 573 (stored as "135" with " (Duplicidade)"), appends its TB_NFE_MDE_EVENTOS row with the
// justification as typed. A 657 answer is sent once more to the organ the answer names. Refusals before
// any request: no key ("Selecione uma NFe para manifestar."), a confirmation already registered, and, once
// the component is configured and the event generator aligned, "Operação não realizada" without 15 to 255
// characters (then `focarJustificativa` is set). Another status shows
// "Manifestação não confirmada." with the authority's answer and writes nothing. Errors of the component
// reach the caller.
TDesfechoManifestacao EnviaManifestacao(platform::db::Connection &conexao, const QString &chave,
                                        TTipoManifestacao tipo, const QString &justificativa,
                                        bool *focarJustificativa = nullptr);

// Asks the distribution service for the key and stores the exit NF-e's XML in the events of the TB_NFE_MDE
// row `idMde` (`xml` gets it). False, with the message shown, for no document, a summary without key, an
// entry NF-e ("Este não é um documento de compra de mercadorias.") or another status than 138.
bool BaixaXMLPorChave(platform::db::Connection &conexao, int idMde, const QString &chave, QString &xml);

// The document of a distribution answer exactly as the authority sent it (the inflated bytes of its docZip;
// the reader's text when they cannot be had).
QString TextoExatoDocumento(const TdocZipCollectionItem &documento);

// The folder of the downloaded XMLs: "XML/Distribuicao" under the program folder.
QString PastaXMLDistribuicao();

// Writes `xml` (its exact UTF-8 bytes) as "<key>.xml" in PastaXMLDistribuicao (created when missing; an
// existing file replaced). The key must be 44 digits with a right check digit, else nothing is written.
// Empty `xml`: "Não foi possível encontrar o XML no dataset.". With `mostrarLocal` the folder and file are
// shown ("XML salvo em:"); with `importarAgora` the key's TB_NFE_MDE rows get IMPORTAR_AGORA 1. True when the
// file was written; `arquivo` gets its path.
bool SalvaXMLDistribuicao(platform::db::Connection &conexao, const QString &chave, const QString &xml,
                          bool mostrarLocal, bool importarAgora, QString *arquivo = nullptr);

// The searches of the national distribution for the NF-e issued against the store.
enum class TTipoBuscaMDe { Padrao, UltimoNSU, PorNSU, PorChave };

struct TAmbienteBuscaMDe
{
    std::function<QDateTime()> agora = [] { return QDateTime::currentDateTime(); };
    // The input box of "Por NSU" and "Por chave" (caption, label, value); false when cancelled.
    std::function<bool(const QString &, const QString &, QString &)> pergunta;
    // The program's build, for the audit row of a failed insert.
    QString build;
    int idFuncionario = 0;
};

struct TResultadoBuscaMDe
{
    bool executada = false; // false: refused by the one-hour rule (or the input box cancelled)
    bool encontrou = false;
    int idSelecionar = 0;
    QString chaveSelecionar;
    QString ultimoNSU;
};

// The moment text the parameters keep ("dd/MM/yyyy hh:mm:ss").
QString TextoMomentoMDe(const QDateTime &momento);

// "&Buscar Pendentes": the passes of the distribution (last NSU from NFE-ULTNSU) with the one-hour rule of
// NFE-ULTIMA_BUSCA_MDE for "Padrão" and "Último NSU", each new NF-e summary, full NF-e or cancellation
// summary inserted once in TB_NFE_MDE (a failed insert leaves an audit row), NFE-ULTNSU stored for the first
// two choices. An error naming "503" starts the search over, at most three times; then its text is shown.
TResultadoBuscaMDe BuscaPendentesMDe(platform::db::Connection &conexao, TTipoBuscaMDe tipo,
                                     const TAmbienteBuscaMDe &ambiente);

} // namespace tavil::fiscal
