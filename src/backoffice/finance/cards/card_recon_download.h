#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

// Which days the acquirer's statement may be downloaded and reconciled for, without widgets: the
// administrator, the sequence of reconciled days and the hour the day's file becomes available.
namespace tavil::backoffice {

struct VerificacaoDownload
{
    enum Tipo {
        Permitido,
        Recusado,             // `mensagem` shown; with `diaSugerido` the picker moves to it
        ConfirmaPrimeiroDia,  // the question `mensagem` must be answered Yes
        FocoAdministradora,   // refused, the administrator combo takes the focus
    };
    Tipo tipo = Permitido;
    QString mensagem;
    QDate diaSugerido;
};

// The administrator (only Stone) and the sequence of days: the first day must be confirmed, no day before
// the first, and a day after the last must be the next one.
VerificacaoDownload VerificaSequenciaDownload(const QString &administradora, const QDate &dia,
                                              const QDate &primeiroDia, const QDate &ultimoDia);

// The day's file exists at the acquirer: not a future day, today only tomorrow, yesterday from
// `horaDisponivel` on. `msgHora` is the hour as the message says it ("a partir das 05:00 hrs da manhã").
VerificacaoDownload VerificaDisponibilidadeArquivo(const QDate &dia, const QDateTime &agora,
                                                   const QTime &horaDisponivel, const QString &msgHora);

// The support article about the acquirer integration offered when the store code is missing: the
// installation setting [STONE] ARTIGO_INTEGRACAO, else the maker's site.
QString EnderecoArtigoIntegracao();
inline constexpr const char *kPerguntaIntegracaoNaoConfigurada =
    "A integração Stone não está configurada.\r\nDeseja buscar ajuda acessando o site da Morvane Software e Sistemas?";

} // namespace tavil::backoffice
