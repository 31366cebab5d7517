{"name": "Valcor/Demo/Unlit", "properties": [{"name": "_MainTex", "type": "Texture", "default": "white"}, {"name": "_Color", "type": "Color", "default": {"r": 1, "g": 1, "b": 1, "a": 1}}]}
