#pragma once

#include <QList>
#include <QString>

// Desktop-side helpers: status-bar proportions, the HTML help, the hand-off to the update client, web
// addresses and the reseller's contact.
//
// Settings (tavil.ini in the program's folder, section [CONFIG]):
//   ENDERECO_AJUDA        the folder or web address of the HTML help pages; missing: the folder "ajuda"
//                         of the program's folder
//   PROGRAMA_ATUALIZADOR  the file name of the update client inside its folder; missing: "TavilAtualizador"
namespace tavil::shared {

// The new widths of status-bar panels after the bar became `larguraBarra` wide: each keeps its share of
// the sum of the current widths (rounded to the nearest, halves to even). Empty or all-zero: unchanged.
QList<int> LargurasProporcionaisPaineis(const QList<int> &larguras, int larguraBarra);

// Opens a help topic ("inicial.htm") of the HTML help: in `arquivoAjuda` (a folder or web address) when
// given, else in the one the settings name. False when the desktop's opener did not start.
bool AbreAjuda(const QString &topico, const QString &arquivoAjuda = QString());

// The name of the update client (setting PROGRAMA_ATUALIZADOR).
QString ProgramaAtualizador();

// Hands the update over to the update client in `pasta`: unless the client is already running, rewrites
// pasta/update.ini (section PARAMETROS: UF, BUILD_BASE, BUILD_EXE, ARQUIVO, CONECTA, MANTERMAXIMIZADO
// "S"/"N") and starts the client. A failed write shows "Não foi possível gravar no arquivo
// <pasta>/update.ini".
void ChamaAtualizador(const QString &pasta, const QString &arquivo, const QString &buildBase,
                      const QString &buildExe, const QString &uf, const QString &conecta,
                      bool manterMaximizado);

// Opens an address in the default browser (empty: the maker's site; a bare host gets "https://" in front).
// An address that ValidaURL refuses shows "Endereço de internet inválido (URL) " and gives 0, with or
// without `valida` (AbreNavegador refuses it too). Otherwise the opener's result: above 32 on success (a
// failure is shown by AbreNavegador).
int AbreURL(const QString &endereco, bool valida);

// Whether the address may be opened: an http, https or mailto address or a bare host name
// (EnderecoNavegavel); paths, "file:" and other schemes are refused.
bool ValidaURL(const QString &endereco);

// The contact of the store's reseller, shown on the splash screen.
struct TDadosRevenda
{
    QString Email;
    QString Revenda;
    QString Parceiro;
    QString Fone;
};

// Fills `dados` from DadosParceiro.txt in the current working folder (line 1 a kind word, line 2 a JSON
// object with nome, classificacao, email and telefone). A missing file leaves `dados` as it is.
void LeDadosRevenda(TDadosRevenda &dados);

} // namespace tavil::shared
