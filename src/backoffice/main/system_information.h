#pragma once

#include <QList>
#include <QPair>
#include <QSize>
#include <QString>

namespace tavil::platform::db {
class Connection;
}

// The rows of the system information and about windows: what is installed, for the user and support.
namespace tavil::backoffice {

using LinhaInformacao = QPair<QString, QString>;

// The processor architecture from Qt's system information: "64-bit", "32-bit" or "Desconhecida".
QString ArquiteturaProcessador();

// The rows in their order ("Ano", "Versão do executável", ... "Resolução de vídeo"); the conversion rows
// only when their parameters are filled. `tela` is the screen's size.
QList<LinhaInformacao> LinhasInformacaoSistema(platform::db::Connection &conexao, const QSize &tela);

} // namespace tavil::backoffice
