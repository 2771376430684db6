#pragma once

#include <QString>

#include "backoffice/finance/boleto/engine/boleto_enums.h"

// The log of the bank interfaces ("ArqBoletoWS.log" by default): where it goes, the masking of the secrets
// in its lines and the writing of one line. Nothing here raises.
namespace tavil::backoffice::boleto {

class TFscBoleto;

// The log file the component's file settings name: the folder PathGravarRegistro (created, when a level
// is set and `criaPasta`) and the file-name part of NomeArquivoLog ("ArqBoletoWS.log" when empty, which
// is then stored); NomeArquivoLog alone when the folder does not exist.
QString CaminhoLogBoletoWS(TFscBoleto &boleto, bool criaPasta);

// The text with the values of the headers Authorization, x-api-key, token and client_id, of the token
// form's password, client_secret and client_id and of the answers' access_token, refresh_token and
// chaveTransacao replaced by "***".
QString MascaraSegredosBoletoWS(const QString &texto);

// Writes the masked line when the component's hook takes it or the configured level reaches `nivel`.
void RegistraLogBoletoWS(TFscBoleto &boleto, const QString &caminho, const QString &texto, TNivelLog nivel);

// Appends "dd/mm/yy hh:nn:ss:zzz - <texto>" and CR LF in Windows-1252 to the file (owner-readable, created
// when missing, never its folder); an empty path or any failure writes nothing.
void EscreveLinhaLogBoletoWS(TFscBoleto &boleto, const QString &caminho, const QString &texto);

} // namespace tavil::backoffice::boleto
