#pragma once

// The enumerations of the TEF component and of its gestores, in their declaration order.
namespace tavil::shared::tef {

enum TFscTEFDTipo {
    gpNenhum,
    gpTefDial,
    gpTefDisc,
    gpHiperTef,
    gpCliSiTef,
    gpTefGpu,
    gpVeSPague,
    gpBanese,
    gpTefAuttar,
    gpGoodCard,
    gpFoxWin,
    gpCliDTEF,
    gpPetrocard,
    gpCrediShop,
    gpTicketCar,
    gpConvCard,
    gpCappta,
    gpPayGo,
    gpPayGoWeb,
    gpCliSiTefModular,
    gpTefDirecao,
    gpTefDialScopeGetcard,
    gpTefElgin
};

enum TFscTEFDReqEstado {
    reqNenhum,
    reqIniciando,
    reqCriandoArquivo,
    reqAguardandoResposta,
    reqConferindoResposta,
    reqFinalizada
};

enum TFscTEFDRespEstado { respNenhum, respAguardandoResposta, respProcessando, respConcluida };

enum TFscTEFDOperacaoMensagem {
    opmOK,
    opmYesNo,
    opmExibirMsgOperador,
    opmRemoverMsgOperador,
    opmExibirMsgCliente,
    opmRemoverMsgCliente,
    opmDestaqueVia
};

enum TFscTEFDOperacaoECF {
    opeAbreGerencial,
    opeFechaGerencial,
    opePulaLinhas,
    opeSubTotalizaCupom,
    opeFechaCupom,
    opeFechaVinculado,
    opeCancelaCupom,
    opeImprimePagamentos
};

enum TFscTEFDTipoRelatorio { trGerencial, trVinculado };

enum TFscTEFDInfoECF { ineSubTotal, ineEstadoECF, ineTotalAPagar };

// The enumeration names, as the log writes them.
const char *NomeOperacaoMensagem(TFscTEFDOperacaoMensagem operacao);
const char *NomeOperacaoECF(TFscTEFDOperacaoECF operacao);
const char *NomeTipoRelatorio(TFscTEFDTipoRelatorio tipo);
const char *NomeInfoECF(TFscTEFDInfoECF info);

// Modal results the message event answers (mrNone 0, mrOk 1, mrYes 6, mrNo 7).
enum TModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

} // namespace tavil::shared::tef
