#pragma once

#include <functional>
#include <memory>

#include <QString>

namespace tavil::platform::db {
class Connection;
}
namespace tavil::platform::report {
class Report;
}

namespace tavil::pos {

// Checks the station's receipt queue, prepares the voucher once and sends it there `copias` times (none
// when 0 or less), with no dialog. Any failure is shown as information with every "[n]" made a line
// break; nothing else happens. `documento` names the printout in the queue's messages.
void ImprimeNaEstacao(platform::db::Connection &conexao, const QString &arquivoEstacao,
                      const std::function<std::unique_ptr<platform::report::Report>()> &prepara,
                      int copias = 1, const QString &documento = QStringLiteral("o comprovante"));

} // namespace tavil::pos
