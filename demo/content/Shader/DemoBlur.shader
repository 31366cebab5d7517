{"name": "Hidden/vorkelgame/ImageEffect/Blur", "properties": [{"name": "_MainTex", "type": "Texture", "default": "white"}], "passCount": 2}
