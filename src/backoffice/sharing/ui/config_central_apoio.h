#pragma once

// What the files of the sharing settings window share: the captions of its questions and the CNPJ as shown.
#include <QString>

#include "platform/core/message_hook.h"
#include "shared/persistence/sharing/multi_config.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/text/documents.h"

namespace tavil::backoffice::config_central {

inline const QString kAtencao = QStringLiteral("Atenção");
inline const QString kCopiaSeguranca = QStringLiteral("Cópia de segurança dos dados");
inline const QString kCentral = QStringLiteral("Central de Compartilhamento");

// A Yes/No question; true on Yes.
inline bool pergunta(const QString &texto, const QString &titulo)
{
    return shared::CaixaMensagem(texto, titulo, platform::MbYesNo | platform::MbIconQuestion) ==
           platform::AnswerYes;
}

// A company's CNPJ (a number) as "99.999.999/9999-99".
inline QString cnpjMascara(qint64 cnpj)
{
    return shared::FormataCnpjCpf(shared::Ttb_filiais::CnpjComoTexto(cnpj));
}

} // namespace tavil::backoffice::config_central
