#pragma once

#include <QString>

// Installation settings that the connect and launch routines need, kept in tavil.ini beside the programs,
// section [CONFIG]. A key that is missing or empty takes the shipped value of config/padrao.ini (built
// into the programs).
//
//   SENHA_ADMIN       the database administrator's default password, in the scrambled form of
//                     EmbaralhaTexto (as PASSWORD of [FB])
//   ENDERECO_SUPORTE  the support article opened when the database cannot be reached; shipped empty
//                     (the maker's site is opened instead)
//   SITE_FABRICANTE   the maker's web site, opened for an empty address; shipped empty
//   CAPTURA_FOTO      the photo-capture program the record photos' "Capturar foto (Webcam)" starts (a file
//                     name, looked for in the working folder unless absolute); shipped empty: no capture
//   INSTALACAO_INTERNA "S": the maker's own installation (the receiving form's card-machine intake, card
//                     fees per receivable and internal accounts); shipped "N"
namespace tavil::shared {

struct ConfiguracaoSistema
{
    QString senhaAdministradorPadrao;
    QString enderecoSuporte;
    QString siteFabricante;
    QString programaCapturaFoto;
    bool instalacaoInterna = false;
};

// One installation setting: tavil.ini of `pasta` (empty: the program's folder), else the shipped value.
QString LeConfiguracaoInstalacao(const QString &secao, const QString &chave,
                                 const QString &pasta = QString());

// Credentials and tokens go to a service only over https: empty when `endereco` starts with "https://" (or is
// empty, which its caller reports as not configured), else the refusal naming the setting of tavil.ini the
// address came from ("O endereço [PIX] ENDERECO do tavil.ini não é https: ...").
QString RecusaEnderecoSemHttps(const QString &endereco, const QString &secao, const QString &chave);

// Credentials and tokens go to a peer only over https: empty when `endereco` starts with "https://", else the
// refusal of every client that sends them, made before anything is sent ("O endereço http://... não é
// https: credenciais e tokens só são enviados ao banco por https. Nada foi enviado."); `destino` names the
// peer after "enviados" ("ao banco", "ao serviço de SMS").
QString RecusaSemHttps(const QString &endereco, const QString &destino);

// The settings of the tavil.ini in `pasta` (a folder, with or without the trailing separator; empty: the
// program's folder).
ConfiguracaoSistema LeConfiguracaoSistema(const QString &pasta = QString());

// The internal-installation flag of the program's folder, read once per run.
bool InstalacaoInterna();

} // namespace tavil::shared
